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
inline const nlohmann::json* find_node(const nlohmann::json& nodes, const std::string& name) {
    for (const auto& n : nodes) {
        if (n.value("name", "") == name) return &n;
        if (const auto* c = find_node(n.value("children", nlohmann::json::array()), name)) return c;
    }
    return nullptr;
}

// That node in the scene `scene` of a dump, or null.
inline const nlohmann::json* find_in_scene(const nlohmann::json& dump, const std::string& scene,
                                           const std::string& name) {
    for (const auto& s : dump.value("scenes", nlohmann::json::array())) {
        if (s.value("name", "") == scene) return find_node(s["nodes"], name);
    }
    return nullptr;
}

// World positions of the children of "Balls" in the scene `scene`.
inline std::vector<nlohmann::json> ball_positions(const nlohmann::json& dump,
                                                  const std::string& scene) {
    std::vector<nlohmann::json> out;
    if (const auto* balls = find_in_scene(dump, scene, "Balls")) {
        for (const auto& b : (*balls)["children"]) out.push_back(b["position"]);
    }
    return out;
}

}  // namespace app::test
