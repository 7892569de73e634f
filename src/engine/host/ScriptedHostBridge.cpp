/*
 * Records each host call by name with its arguments as strings, and does nothing else on its own
 * apart from an automatic consent answer and the on_home hook. Tests inspect the record through
 * count and last, and reply through answer, which finds the target node and method in the recorded
 * call.
 */
#include "engine/host/ScriptedHostBridge.h"

#include "engine/core/MessageBus.h"

namespace eng {

void ScriptedHostBridge::consent_exec(const std::string& node, const std::string& method) {
    calls_.push_back({"consent_exec", {node, method}});
    // The call must be recorded first, because answer looks it up.
    if (auto_consent) answer("consent_exec", *auto_consent);
}

void ScriptedHostBridge::consent_reset() {
    calls_.push_back({"consent_reset", {}});
}

void ScriptedHostBridge::course_export(const std::string& directory, int32_t slot) {
    calls_.push_back({"course_export", {directory, std::to_string(slot)}});
}

void ScriptedHostBridge::course_import(const std::string& node, const std::string& method,
                                       const std::string& directory, int32_t slot) {
    calls_.push_back({"course_import", {node, method, directory, std::to_string(slot)}});
}

void ScriptedHostBridge::go_home() {
    calls_.push_back({"go_home", {}});
    // The hook is optional; without it the call is just recorded.
    if (on_home) on_home();
}

void ScriptedHostBridge::show_notice(const std::string& text) {
    calls_.push_back({"show_notice", {text}});
}

int ScriptedHostBridge::count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls_) n += c.name == name ? 1 : 0;
    return n;
}

const ScriptedHostBridge::Call* ScriptedHostBridge::last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

// Relies on the node and method being the first two arguments, as consent_exec and course_import
// record them. With no such call nothing is posted and the result is false.
bool ScriptedHostBridge::answer(const std::string& call_name, const std::string& value) {
    const Call* call = last(call_name);
    if (!call || call->args.size() < 2) return false;
    messages_.post(call->args[0], call->args[1], value);
    return true;
}

bool ScriptedHostBridge::answer_consent(const std::string& value) {
    return answer("consent_exec", value);
}

bool ScriptedHostBridge::answer_import(const std::string& value) {
    return answer("course_import", value);
}

}  // namespace eng
