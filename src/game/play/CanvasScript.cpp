#include "game/play/CanvasScript.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/NumberText.h"
#include "engine/math/Rounding.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/model/SaveData.h"
#include "game/play/PlaySearch.h"

namespace game {

namespace {
// The label's own text, or, for a label with a backing of its own, that of its child
// "Value".
eng::Text* label_of(std::string_view name) {
    eng::Node* n = CanvasScript::search(name);
    if (!n) return nullptr;
    if (auto* t = n->get_component<eng::Text>()) return t;
    eng::Node* value = n->find_child("Value");
    return value ? value->get_component<eng::Text>() : nullptr;
}

// A read-out that is switched off shows nothing at all, caption and backing included,
// whatever the view shows or hides.
void show_readout(std::string_view name, bool on) {
    eng::Node* n = CanvasScript::search(name);
    if (!n) return;
    std::vector<eng::Text*> texts;
    n->get_components_in_children(texts);
    for (eng::Text* t : texts) t->visible = on;
    std::vector<eng::UiImage*> images;
    n->get_components_in_children(images);
    for (eng::UiImage* i : images) i->visible = on;
}
}  // namespace

eng::Node* CanvasScript::search(std::string_view name) {
    return find_direct_child(_canvas ? &_canvas->node() : nullptr, name);
}

void CanvasScript::SetActive(std::string_view name, bool visible) {
    if (eng::Node* n = search(name)) n->set_active(visible);
}

void CanvasScript::DrawSpeed(float spd, float spdmax) {
    if (_spd) _spd->set_text(eng::format_general(Round(spd)));
    if (spdmax >= 0.0f && _max) _max->set_text(eng::format_general(Round(spdmax)));
}

void CanvasScript::SetMask(bool visible) {
    // Scenes without the play HUD (the editor) have no banner room to show or hide.
    if (!_canvas) return;
    SetActive("AdPanel", visible);
}

float CanvasScript::Round(float num) {
    return eng::round2(num);
}

void CanvasScript::awake() {
    _canvas = node().get_component<eng::Canvas>();
    dbgprint_init();
}

void CanvasScript::dbgprint_init() {
    _fps = label_of("Text_FPS");
    if (_fps) _fps->set_text("");
    frameCount = 0;
    prevTime = 0.0f;
    const bool on = SaveData::savedata_check_fps();
    if (on) {
        _spd = label_of("Text_Speed");
        _max = label_of("Text_Max");
    } else {
        _spd = nullptr;
        _max = nullptr;
        _fps = nullptr;
    }
    show_readout("Text_Speed", on);
    show_readout("Text_Max", on);
    show_readout("Text_FPS", on);
}

void CanvasScript::update() {
    if (!_fps) return;
    ++frameCount;
    const auto t = static_cast<float>(engine().clock().real_seconds());
    if (t - prevTime >= 1.0f) {
        _fps->set_text("fps=" +
                       eng::format_general(Round(static_cast<float>(frameCount) / (t - prevTime))));
        frameCount = 0;
        prevTime = static_cast<float>(engine().clock().real_seconds());
    }
}

void CanvasScript::on_destroy() {
    // The class-level handles point into this HUD; a later scene must not reach them.
    if (_canvas == node().get_component<eng::Canvas>()) {
        _canvas = nullptr;
        _spd = nullptr;
        _max = nullptr;
        _fps = nullptr;
    }
}

}  // namespace game
