/*
 * Looks texts up by name in two maps, one filled from the embedded table at construction and one
 * by add(), whose entry wins when both hold the name.
 */
#include "engine/platform/TextResources.h"

#include "engine/platform/EmbeddedResources.h"

namespace eng {

TextResources::TextResources() {
    // The table ends at the entry with a null name.
    for (const EmbeddedResource* r = kEmbeddedResources; r->name; ++r) {
        embedded_.emplace(r->name, std::string_view(r->data, r->size));
    }
}

std::string_view TextResources::get(std::string_view name) const {
    if (auto it = added_.find(name); it != added_.end()) return it->second;
    if (auto it = embedded_.find(name); it != embedded_.end()) return it->second;
    throw ResourceNotFound("text resource not found: " + std::string(name));
}

bool TextResources::has(std::string_view name) const {
    return added_.count(name) > 0 || embedded_.count(name) > 0;
}

std::vector<std::string> TextResources::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : embedded_) out.push_back(k);
    for (const auto& [k, v] : added_) {
        // A name in both maps is listed once, among the embedded ones.
        if (!embedded_.count(k)) out.push_back(k);
    }
    return out;
}

void TextResources::add(std::string name, std::string text) {
    added_[std::move(name)] = std::move(text);
}

}  // namespace eng
