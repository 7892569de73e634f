#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reading what an input script's `dump-scene FILE` wrote, for the program tests.
namespace app::test {

// One dump-scene file: its nodes by name (all that share a name, in tree order).
class SceneDumpFile {
  public:
    explicit SceneDumpFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        const nlohmann::json j = nlohmann::json::parse(in);
        for (const auto& scene : j.at("scenes")) {
            scenes_.push_back(scene.at("name"));
            for (const auto& n : scene.at("nodes")) walk(n);
        }
    }
    bool has_scene(const std::string& name) const {
        return std::find(scenes_.begin(), scenes_.end(), name) != scenes_.end();
    }
    const nlohmann::json* node(const std::string& name) const {
        auto it = nodes_.find(name);
        return it == nodes_.end() ? nullptr : &it->second.front();
    }
    // Children of the node `parent` named `name`.
    int children(const std::string& parent, const std::string& name) const {
        const nlohmann::json* p = node(parent);
        if (!p) return -1;
        int n = 0;
        for (const auto& c : p->at("children")) n += c.at("name") == name;
        return n;
    }
    nlohmann::json component(const std::string& node_name, const std::string& type) const {
        return component_of(node(node_name), type);
    }
    // The same for the child `name` of the first node named `parent` ("Radius", "Slider").
    nlohmann::json component(const std::string& parent, const std::string& name,
                             const std::string& type) const {
        if (const nlohmann::json* p = node(parent)) {
            for (const auto& c : p->at("children")) {
                if (c.at("name") == name) return component_of(&c, type);
            }
        }
        return {};
    }
    std::vector<float> position(const std::string& name) const {
        const nlohmann::json* n = node(name);
        return n ? n->at("position").get<std::vector<float>>() : std::vector<float>{};
    }
    // The red preview: tube holders under "CourseEditing".
    int preview() const { return children("CourseEditing", "prefab_mesh_rail"); }
    // Tube holders of the course, two for every line that has a segment.
    int course_tubes() const { return children("Course", "prefab_mesh_rail"); }

  private:
    static nlohmann::json component_of(const nlohmann::json* n, const std::string& type) {
        if (n) {
            for (const auto& c : n->at("components")) {
                if (c.at("type") == type) return c;
            }
        }
        return {};
    }
    void walk(const nlohmann::json& n) {
        nodes_[n.at("name")].push_back(n);
        for (const auto& c : n.at("children")) walk(c);
    }
    std::vector<std::string> scenes_;
    std::map<std::string, std::vector<nlohmann::json>> nodes_;
};

// The rail pieces of the course as the dump shows them: where each one stands.
inline std::vector<std::vector<float>> rail_pieces(const SceneDumpFile& dump) {
    std::vector<std::vector<float>> out;
    const nlohmann::json* course = dump.node("Course");
    if (!course) return out;
    for (const auto& c : course->at("children")) {
        if (c.at("name") == "parts") out.push_back(c.at("position").get<std::vector<float>>());
    }
    return out;
}

}  // namespace app::test
