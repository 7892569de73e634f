#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::test {

// A `dump-scene` file; a discarded value when it is missing or not JSON.
inline nlohmann::json read_json(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// The first node of that name in a dump's node list, depth first.
// (Pointers into the dump itself: never into a copy that `value` would make.)
inline const nlohmann::json* find_node(const nlohmann::json& nodes, const std::string& name) {
    if (!nodes.is_array()) return nullptr;
    for (const auto& n : nodes) {
        if (n.value("name", "") == name) return &n;
        if (!n.contains("children")) continue;
        if (const auto* c = find_node(n.at("children"), name)) return c;
    }
    return nullptr;
}

// That node in the scene `scene` of a dump, or null.
inline const nlohmann::json* find_in_scene(const nlohmann::json& dump, const std::string& scene,
                                           const std::string& name) {
    if (!dump.is_object() || !dump.contains("scenes")) return nullptr;
    for (const auto& s : dump.at("scenes")) {
        if (s.value("name", "") == scene && s.contains("nodes"))
            return find_node(s.at("nodes"), name);
    }
    return nullptr;
}

// World positions of the children of "Balls" in the scene `scene`.
inline std::vector<nlohmann::json> ball_positions(const nlohmann::json& dump,
                                                  const std::string& scene) {
    std::vector<nlohmann::json> out;
    if (const auto* balls = find_in_scene(dump, scene, "Balls")) {
        for (const auto& b : balls->at("children")) out.push_back(b.at("position"));
    }
    return out;
}

}  // namespace app::test
