#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace eng {

class MessageBus;

// A host for tests: records every call and answers only when told to.
class ScriptedHostBridge : public HostBridge {
  public:
    struct Call {
        std::string name;               // "consent_exec", "course_import", ...
        std::vector<std::string> args;  // in the order of the call; numbers as decimal text
    };

    explicit ScriptedHostBridge(MessageBus& messages) : messages_(messages) {}

    void consent_exec(const std::string& node, const std::string& method) override;
    void consent_reset() override;
    void course_export(const std::string& directory, int32_t slot) override;
    void course_import(const std::string& node, const std::string& method,
                       const std::string& directory, int32_t slot) override;
    void go_home() override;
    void show_notice(const std::string& text) override;

    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& name) const;
    // The latest call of that name, if any.
    const Call* last(const std::string& name) const;
    void clear() { calls_.clear(); }

    // Answers the latest consent_exec / course_import as the host would: posts the
    // message to the node and method that call named. False when there was no such call.
    bool answer_consent(const std::string& value);
    bool answer_import(const std::string& value = "");

    // When set, every consent_exec is answered at once with this value.
    std::optional<std::string> auto_consent;
    // Called by go_home, as the system sends an app to the background.
    std::function<void()> on_home;

  private:
    bool answer(const std::string& call_name, const std::string& value);

    MessageBus& messages_;
    std::vector<Call> calls_;
};

}  // namespace eng
