#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace eng {
struct AsyncLoad;
class Node;
}  // namespace eng

namespace game {

// The title screen's controller, on the node "Script" of "Openning". Asks the host for the
// privacy consent once, starts the ad service and waits at most kAdWaitSeconds for an
// interstitial, then invites a tap; the tap shows the interstitial (if any) while "Main"
// waits, loaded in the background, and "Main" takes over when the ad closes.
class Openning : public eng::Component {
  public:
    static constexpr float kAdWaitSeconds = 5.0f;

    eng::Node* _canvas = nullptr;
    eng::Node* textLoading = nullptr;
    eng::Node* textStart = nullptr;
    float timer = -1.0f;  // seconds since the ad start; -1 while not counting
    std::shared_ptr<eng::AsyncLoad> asyncScene;

    void awake() override;
    void start() override;
    void update() override;

    // The host's answer to the consent question: a decimal integer.
    void ConsentResult(const std::string& message);
    void admobLoadingCallback(bool result);
    void clicked();
    void AdmobCloseCallback(bool result);

    // The direct child of "Canvas" with that name, or none (logged).
    eng::Node* search(const std::string& name) const;

    bool waiting_for_consent() const { return waiting_for_consent_; }

  private:
    void gdprStart();
    void gdprDone();

    bool waiting_for_consent_ = false;
    // The ad service may answer after this scene is gone; its handlers check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
