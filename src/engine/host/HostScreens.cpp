/*
 * Turns each request of the host into a small scene: the public call stores its text and callback
 * in members, then reloads a scene whose registered builder reads those members to create the
 * controls. An answering button hides its scene, empties the stored callback and only then runs
 * it, so an answer is given at most once and the callback is free to ask something new. The notice
 * has no callback and also leaves by a timer. Callbacks live here rather than in the scenes, so
 * they stay stored when a scene goes away by other means.
 */
#include "engine/host/HostScreens.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "engine/window/Window.h"

namespace eng {

namespace {

// Canvases above the game's own; the demo ad covers everything. A notice passes over the
// game's view and its HUD (order 0) but under every menu, panel and dialog (10 and up, and
// the host's own questions): it never hides a button that something open waits for.
constexpr int kDialogOrder = 500;
constexpr int kNoticeOrder = 5;
constexpr int kAdOrder = 1000;

// Dims the game and keeps its controls from being pressed while a question is open.
void add_dim(Node& canvas) {
    make_image(canvas, "Dim", Placement::stretch(), Theme::kDim);
}

Text& add_body(Node& panel, std::string text, const Placement& place) {
    Text& t = make_text(panel, "Message", std::move(text), place, Theme::kBodySize);
    t.color = Theme::kTextMuted;
    return t;
}

// Hides the notice once its time is up; counts real time, so a paused game does not keep
// it on screen.
class NoticeTimer : public Component {
  public:
    // `seconds` is the time left at the start; an empty `done` is allowed and simply never runs.
    NoticeTimer(double seconds, std::function<void()> done)
        : left_(seconds), done_(std::move(done)) {}
    void update() override {
        left_ -= engine().time().unscaled_delta_time();
        // Updates may go on after the time is up, with left_ staying below zero; emptying done_
        // first makes the call happen once. The callback runs from a temporary, so it stays valid
        // even if it takes this component's scene away.
        if (left_ <= 0.0 && done_) std::exchange(done_, nullptr)();
    }

  private:
    double left_;
    std::function<void()> done_;
};

}  // namespace

// The builders capture `this`, so this object must outlive the scene manager's use of them.
HostScreens::HostScreens(Engine& engine) : engine_(engine) {
    auto& scenes = engine_.scenes();
    scenes.register_scene(kConsentScene, [this](Scene& s) { build_consent(s); });
    scenes.register_scene(kChooserScene, [this](Scene& s) { build_chooser(s); });
    scenes.register_scene(kNoticeScene, [this](Scene& s) { build_notice(s); });
    scenes.register_scene(kAdScene, [this](Scene& s) { build_ad(s); });
}

// Callers set the members the builder reads before calling this, so that the new scene shows the
// new request.
void HostScreens::show(const char* scene) {
    // Shown afresh: an open one is replaced by the new request.
    engine_.scenes().unload(scene);
    engine_.scenes().load_additive(scene);
}

void HostScreens::hide(const char* scene) {
    engine_.scenes().unload(scene);
}

// An older question still open is replaced and its callback dropped without a call, unlike in
// choose_file and show_ad_placeholder, which first tell the older caller.
void HostScreens::ask_consent(std::function<void(bool)> answer) {
    consent_answer_ = std::move(answer);
    show(kConsentScene);
}

// Withdraws the question: the callback is cleared, so the asker gets no answer from it.
void HostScreens::close_consent() {
    consent_answer_ = nullptr;
    hide(kConsentScene);
}

void HostScreens::build_consent(Scene& scene) {
    Node& canvas = make_canvas(scene, "HostConsentCanvas", kDialogOrder);
    add_dim(canvas);
    Node& panel = make_panel(canvas, "Panel", Placement::centre({820, 470})).node();
    make_text(panel, "Title", "Personalised ads?", Placement::at({0.5f, 1.0f}, {740, 60}, {0, -60}),
              Theme::kTitleSize)
        .bold = true;
    add_body(panel,
             "Rollway is free and shows an ad now and then. May the ad network choose ads "
             "that match your interests? You can change your answer later with "
             "\"Consent reset\" in the menu.",
             Placement::at({0.5f, 0.5f}, {740, 190}, {0, 25}));
    // Shared by both buttons, which each keep a copy; it holds nothing but `this`, so it stays
    // usable after build_consent returns. A second press finds consent_answer_ empty and reports
    // nothing.
    auto answer = [this](bool personalised) {
        hide(kConsentScene);
        if (auto a = std::exchange(consent_answer_, nullptr)) a(personalised);
    };
    make_button(panel, "Button_Consent_Personalised", "Personalised",
                Placement::at({0.5f, 0.0f}, {330, Theme::kButtonHeight}, {180, 75}))
        .clicked.add_listener([answer] { answer(true); });
    make_button(panel, "Button_Consent_NonPersonalised", "Not personalised",
                Placement::at({0.5f, 0.0f}, {330, Theme::kButtonHeight}, {-180, 75}),
                ButtonStyle::Secondary)
        .clicked.add_listener([answer] { answer(false); });
}

void HostScreens::choose_file(const std::string& title, const std::vector<std::string>& entries,
                              std::function<void(std::optional<size_t>)> chosen) {
    if (chooser_chosen_) chooser_chosen_(std::nullopt);  // an older chooser gives way
    // The text, entries and page must be in place before show, because build_chooser reads them. A
    // new list starts at its first page, whatever page the last one was left on.
    chooser_title_ = title;
    chooser_entries_ = entries;
    chooser_chosen_ = std::move(chosen);
    chooser_page_ = 0;
    show(kChooserScene);
}

// The one way out for both a picked file and Cancel, which passes nullopt. The callback has left
// chooser_chosen_ before it runs, so a choose_file call made inside it does not mistake the
// finished chooser for an older one.
void HostScreens::choose(std::optional<size_t> index) {
    hide(kChooserScene);
    if (auto c = std::exchange(chooser_chosen_, nullptr)) c(index);
}

// Runs for the first page and again after each page turn, since the page buttons rebuild the whole
// scene from the stored members.
void HostScreens::build_chooser(Scene& scene) {
    Node& canvas = make_canvas(scene, "HostChooserCanvas", kDialogOrder);
    add_dim(canvas);
    Node& panel = make_panel(canvas, "Panel", Placement::centre({900, 680})).node();
    Text& title = make_text(panel, "Title", chooser_title_,
                            Placement::at({0.5f, 1.0f}, {840, 70}, {0, -55}), Theme::kBodySize);
    title.bold = true;

    // Rounds up: with 6 a page, 13 entries give (13 + 5) / 6 = 3 pages, 6 give 1 and none give 0.
    // The page is then held to the last one, or to 0 for an empty list, where pages - 1 would wrap
    // around.
    const size_t pages = (chooser_entries_.size() + kPageSize - 1) / kPageSize;
    if (chooser_page_ >= pages) chooser_page_ = pages ? pages - 1 : 0;
    if (chooser_entries_.empty()) {
        add_body(panel,
                 "There are no course files (.xml) in this folder yet. Put one there and "
                 "try again.",
                 Placement::centre({760, 200}, {0, 30}));
    }
    const size_t first = chooser_page_ * kPageSize;
    for (size_t i = 0; i < kPageSize && first + i < chooser_entries_.size(); ++i) {
        // The button's name counts rows on this page, but the answer is the position in the whole
        // list: on the second page (chooser_page_ 1) "Button_Import_File3" has i = 2 and answers 6
        // + 2 = 8. It is captured by value because each row needs its own.
        const size_t index = first + i;
        // Rows are 72 apart and 62 high, leaving gaps of 10; the offsets from the panel's top run
        // from -140 to -500 for the sixth row.
        const float y = -140.0f - static_cast<float>(i) * 72.0f;
        Button& b = make_button(
            panel, "Button_Import_File" + std::to_string(i + 1), chooser_entries_[index],
            Placement::at({0.5f, 1.0f}, {820, 62}, {0, y}), ButtonStyle::Secondary);
        b.clicked.add_listener([this, index] { choose(index); });
    }
    const Placement bottom_left =
        Placement::at({0.0f, 0.0f}, {160, Theme::kButtonHeight}, {130, 65});
    const Placement bottom_mid =
        Placement::at({0.0f, 0.0f}, {160, Theme::kButtonHeight}, {310, 65});
    // Exists only past the first page, which keeps the unsigned page number from going below zero.
    // Turning a page leaves the callback waiting.
    if (chooser_page_ > 0) {
        make_button(panel, "Button_Import_Prev", "Newer", bottom_left, ButtonStyle::Secondary)
            .clicked.add_listener([this] {
                --chooser_page_;
                show(kChooserScene);
            });
    }
    // Adding 1 on the left rather than subtracting from pages keeps this false for an empty list,
    // where pages is 0.
    if (chooser_page_ + 1 < pages) {
        make_button(panel, "Button_Import_Next", "Older", bottom_mid, ButtonStyle::Secondary)
            .clicked.add_listener([this] {
                ++chooser_page_;
                show(kChooserScene);
            });
    }
    make_button(
        panel, "Button_Import_Cancel", "Cancel",
        Placement::at({1.0f, 0.0f}, {Theme::kButtonWidth, Theme::kButtonHeight}, {-150, 65}))
        .clicked.add_listener([this] { choose(std::nullopt); });
}

// The text stays in notice_ after the notice has gone, so notice_text() still returns the last one
// shown.
void HostScreens::show_notice(const std::string& text) {
    notice_ = text;
    show(kNoticeScene);
}

void HostScreens::build_notice(Scene& scene) {
    // No dim: the notice leaves the game usable underneath. It spans the middle of the
    // screen above the corners' controls (a game keeps its buttons in the corners and along
    // the bottom edge, none higher than kClearBelow) and grows upwards with its text.
    constexpr float kSide = 150.0f;        // canvas units from the left and right edges
    constexpr float kClearBelow = 236.0f;  // canvas units from the bottom edge
    Node& canvas = make_canvas(scene, "HostNoticeCanvas", kNoticeOrder);
    Node& panel = make_panel(canvas, "Panel", Placement::stretch()).node();
    auto* rt = panel.get_component<RectTransform>();
    // Anchored to the whole bottom edge, so the width is relative: -300 leaves 150 free on each
    // side, and a canvas 1920 wide would give a panel of 1620. The pivot at the bottom fixes the
    // lower edge at kClearBelow while the height changes.
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 0.0f};
    rt->pivot = {0.5f, 0.0f};
    rt->size = {-2.0f * kSide, 120.0f};
    rt->offset = {0.0f, kClearBelow};
    Text& t = make_text(panel, "Message", notice_, Placement::stretch(), Theme::kBodySize - 4.0f,
                        TextAlign::MiddleLeft);
    // The wide inset of 210 keeps long text clear of the OK button, which is 150 wide.
    t.node().get_component<RectTransform>()->stretch(32, 16, 210, 16);
    auto& fit = panel.add_component<FitToText>();
    fit.text = &t;
    fit.min_height = 120.0f;
    fit.max_height = 400.0f;
    make_button(panel, "Button_Notice_OK", "OK",
                Placement::at({1.0f, 0.5f}, {150, Theme::kButtonHeight}, {-105, 0}))
        .clicked.add_listener([this] { hide(kNoticeScene); });
    // The timer belongs to the panel and so goes with its scene; a newer notice gets a full
    // kNoticeSeconds of its own.
    panel.add_component<NoticeTimer>(kNoticeSeconds, [this] { hide(kNoticeScene); });
}

void HostScreens::show_ad_placeholder(std::function<void()> closed) {
    // An ad still open counts as closed when another replaces it; merely overwriting the callback
    // would leave its caller waiting.
    if (ad_closed_) std::exchange(ad_closed_, nullptr)();
    ad_closed_ = std::move(closed);
    show(kAdScene);
}

// Nothing here closes the ad by time: the caller hears of the closing through the Close button, or
// when a later ad takes its place.
void HostScreens::build_ad(Scene& scene) {
    Node& canvas = make_canvas(scene, "HostAdCanvas", kAdOrder);
    make_image(canvas, "Backdrop", Placement::stretch(), Color::rgb8(24, 28, 36));
    Node& card = make_panel(canvas, "Card", Placement::centre({900, 560})).node();
    make_text(card, "Label", "Advertisement", Placement::at({0.5f, 1.0f}, {800, 60}, {0, -60}),
              Theme::kBodySize)
        .color = Theme::kTextMuted;
    make_text(card, "Title", "Your ad here", Placement::centre({800, 110}, {0, 70}), 64.0f).bold =
        true;
    add_body(card,
             "A demo placeholder: Rollway shows no real ads on a computer. It stands where a "
             "phone would show an interstitial.",
             Placement::centre({780, 130}, {0, -60}));
    make_button(card, "Button_Ad_Close", "Close",
                Placement::at({0.5f, 0.0f}, {Theme::kButtonWidth, Theme::kButtonHeight}, {0, 75}))
        .clicked.add_listener([this] {
            hide(kAdScene);
            if (auto c = std::exchange(ad_closed_, nullptr)) c();
        });
}

void HostScreens::minimise_window() {
    // Not every video driver reports the minimise back; the settings go out here anyway.
    engine_.save_settings();
    // Without a window only the settings are saved.
    if (Window* w = engine_.find<Window>()) SDL_MinimizeWindow(w->sdl_window());
}

}  // namespace eng
