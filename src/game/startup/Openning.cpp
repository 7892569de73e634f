/*
 * Runs the title screen as a chain of callbacks. start finds the texts and settles the consent,
 * gdprDone starts the ad service and the clock, and the service's answer swaps the texts, arms the
 * tap and begins loading "Main". update only ends a long wait through AdMob::Timeout, so success,
 * failure and timeout all arrive in admobLoadingCallback. The tap hands the load to the
 * interstitial's handler and unloads this scene.
 */
#include "game/startup/Openning.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/NumberText.h"
#include "engine/ui/PointerClickTrigger.h"
#include "engine/ui/UiImage.h"
#include "game/model/SaveData.h"
#include "game/startup/AdMob.h"
#include "game/startup/Consent.h"

namespace game {

namespace {

void allow_activation(const std::shared_ptr<eng::AsyncLoad>& load) {
    if (load) load->allow_scene_activation = true;
}

void set_active(eng::Node* node, bool active) {
    if (node) node->set_active(active);
}

}  // namespace

void Openning::awake() {
    on_message("ConsentResult", [this](const std::string& m) { ConsentResult(m); });
}

void Openning::start() {
    _canvas = engine().scenes().find("Canvas");
    textLoading = search("TextLoading");
    textStart = search("TextPushStart");
    set_active(textLoading, true);
    set_active(textStart, false);
    // Negative keeps update idle, so the time the player takes over the consent question does not
    // count towards the ad wait.
    timer = -1.0f;
    gdprStart();
}

eng::Node* Openning::search(const std::string& name) const {
    if (_canvas) {
        for (const auto& child : _canvas->children()) {
            if (child->name() == name) return child.get();
        }
    }
    engine().log().error("Not found objname:" + name);
    return nullptr;
}

void Openning::gdprStart() {
    // A stored 0 means no answer yet, so the question comes up again at each start until another
    // value is stored.
    if (SaveData::savedata_gdpr_consent() != 0) {
        gdprDone();
        return;
    }
    // Set before the call, so that an answer is accepted however soon it comes.
    waiting_for_consent_ = true;
    Consent::consent_exec(engine(), "Script", "ConsentResult");
}

void Openning::ConsentResult(const std::string& message) {
    // Only the answer to our own question counts; a second one would start the ads twice.
    if (!waiting_for_consent_) {
        engine().log().warning("ConsentResult without a question: " + message);
        return;
    }
    const std::optional<int> consent = eng::parse_int(message);
    if (!consent) {
        // Not an answer: ask again rather than stay on the title for good.
        engine().log().warning("ConsentResult is not a number: \"" + message + "\"; asking again");
        // waiting_for_consent_ stays true here, so the next answer still counts.
        Consent::consent_exec(engine(), "Script", "ConsentResult");
        return;
    }
    waiting_for_consent_ = false;
    SaveData::savedata_gdpr_consent(*consent);
    gdprDone();
}

void Openning::gdprDone() {
    std::weak_ptr<bool> alive = alive_;
    AdMob::Start(engine(), [this, alive](bool result) {
        if (alive.lock()) admobLoadingCallback(result);
    });
    timer = 0.0f;
}

void Openning::update() {
    if (timer < 0.0f) return;
    timer += engine().time().delta_time();
    // The timer keeps running, so this repeats every frame after five seconds; the loading handler
    // is one-shot, so only the first call can reach it.
    if (timer > kAdWaitSeconds) AdMob::Timeout(engine());
}

// The result is ignored: the player may go on with or without an ad.
void Openning::admobLoadingCallback(bool) {
    set_active(textLoading, false);
    set_active(textStart, true);
    if (auto* trigger = _canvas ? _canvas->get_component<eng::PointerClickTrigger>() : nullptr) {
        trigger->clicked.add_listener([this] { clicked(); });
    } else {
        engine().log().error("Canvas has no pointer trigger");
    }
    asyncScene = engine().scenes().load_background("Main");
}

void Openning::clicked() {
    if (auto* trigger = _canvas ? _canvas->get_component<eng::PointerClickTrigger>() : nullptr) {
        // A second tap must not ask for another interstitial or unload the scene again.
        trigger->clicked.remove_all_listeners();
    }
    set_active(textStart, false);
    // The ad closes after this scene is gone, so its handler holds the load, not us.
    AdMob::ShowInterstitial(engine(), [load = asyncScene](bool) { allow_activation(load); });
    set_active(search("logo"), false);
    if (eng::Node* mask = search("mask")) {
        if (auto* image = mask->get_component<eng::UiImage>()) image->color = eng::Color::black();
    }
    AdMob::DeleteBanner(engine());
    engine().scenes().unload("Openning");
}

void Openning::AdmobCloseCallback(bool) {
    allow_activation(asyncScene);
}

}  // namespace game
