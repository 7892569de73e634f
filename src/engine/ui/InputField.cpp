/*
 * Edits one line of UTF-8 text while the field has the focus. Focus follows the event system's
 * selection: activate and deactivate only change the selection, and on_select and on_deselect then
 * switch the editing and the platform's text input on and off. While focused, update applies the
 * frame's key edits and then handles Return or Escape. The caret is a byte offset kept on a
 * character boundary, so its moves go through the utf8 helpers.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {
// UTF-8 continuation bytes have the top bits 10; any other byte starts a character.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

// Steps back over continuation bytes to the start of the previous character. In a text of "a" plus
// a two-byte letter, 3 goes to 1 and 1 goes to 0; at 0 it stays.
size_t utf8_prev(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && is_continuation(s[i])) --i;
    return i;
}

// The reverse step: in the same text 1 goes to 3, and an offset at or past the end gives the end.
size_t utf8_next(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && is_continuation(s[i])) ++i;
    return i;
}

// Counts the bytes that start a character, so that three-byte text has length 2.
size_t utf8_length(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += is_continuation(c) ? 0 : 1;
    return n;
}

void InputField::set_text(std::string text) {
    text_ = std::move(text);
    caret_ = text_.size();
}

void InputField::activate() {
    if (auto* events = event_system()) events->set_selected(this);
}

void InputField::deactivate() {
    // Without this check an unfocused field would clear the selection of some other element.
    if (!focused_) return;
    if (auto* events = event_system()) events->set_selected(nullptr);
}

void InputField::on_select() {
    // A field that is not interactable can still be selected but does not become focused, so
    // update ignores the keys.
    if (!interactable()) return;
    focused_ = true;
    caret_ = text_.size();
    if (auto* input = engine().find<Input>()) input->set_text_input_wanted(true);
}

void InputField::on_deselect() {
    if (!focused_) return;
    // Cleared before end_edit is reported, so a handler that calls deactivate returns at once and
    // the event is not sent twice.
    focused_ = false;
    if (auto* input = engine().find<Input>()) input->set_text_input_wanted(false);
    end_edit.invoke(engine(), text_);
}

void InputField::on_element_disable() {
    Selectable::on_element_disable();
    // Going away while focused: the editing just stops, nobody is told.
    if (!focused_) return;
    focused_ = false;
    if (auto* input = engine().find<Input>()) input->set_text_input_wanted(false);
}

void InputField::update() {
    if (!focused_) return;
    const auto* input = engine().find<Input>();
    if (!input) return;
    // Edits are applied in the order they came and before Return is checked, so text typed in the
    // same frame is part of what is submitted.
    for (const Input::TextEdit& edit : input->text_edits()) {
        switch (edit.key) {
            case Key::Backspace:
                erase_before();
                break;
            case Key::Delete:
                erase_after();
                break;
            case Key::Left:
                caret_ = utf8_prev(text_, caret_);
                break;
            case Key::Right:
                caret_ = utf8_next(text_, caret_);
                break;
            case Key::Home:
                caret_ = 0;
                break;
            case Key::End:
                caret_ = text_.size();
                break;
            default:
                insert(edit.text);
                break;
        }
    }
    if (input->key_down(Key::Return)) {
        submit();
    } else if (input->key_down(Key::Escape)) {
        deactivate();
    }
}

void InputField::insert(const std::string& typed) {
    std::string clean;
    for (char c : typed) {
        // One line only: line breaks and other control characters are dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    if (character_limit > 0) {
        // The inner min stops the unsigned subtraction from wrapping when the text is already over
        // the limit: limit 5 with 7 characters leaves room for 0, with 3 characters room for 2.
        const size_t room = static_cast<size_t>(character_limit) -
                            std::min(utf8_length(text_), static_cast<size_t>(character_limit));
        size_t cut = 0;
        // Advances by whole characters, so input that is too long is cut without splitting a
        // multi-byte one.
        for (size_t n = 0; cut < clean.size() && n < room; ++n) cut = utf8_next(clean, cut);
        clean.resize(cut);
    }
    // Input that was filtered out or did not fit changes nothing and reports nothing.
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    value_changed.invoke(engine(), text_);
}

// Removes the whole character before the caret, which may be several bytes, and moves the caret to
// where it began.
void InputField::erase_before() {
    if (caret_ == 0) return;
    const size_t from = utf8_prev(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    value_changed.invoke(engine(), text_);
}

// The caret stays put because the text after it moves up to it.
void InputField::erase_after() {
    if (caret_ >= text_.size()) return;
    const size_t to = utf8_next(text_, caret_);
    text_.erase(caret_, to - caret_);
    value_changed.invoke(engine(), text_);
}

void InputField::submit() {
    submitted.invoke(engine(), text_);
    // Dropping the selection leads to on_deselect, which is why end_edit comes after submitted.
    deactivate();
}

void InputField::draw(UiPainter& painter) {
    const Rect r = screen_rect();
    const float k = ui_scale();
    const float pad = padding * k;
    const Rect inner{r.x + pad, r.y, r.width - 2 * pad, r.height};
    if (inner.width <= 0) return;
    TextStyle style;
    style.size = font_size * k;
    style.align = TextAlign::MiddleLeft;
    style.wrap = false;

    if (focused_) painter.stroke_rect(r, caret_color, 16.0f * k, 2.5f * k);

    if (text_.empty() && !focused_) {
        style.color = placeholder_color;
        painter.text(inner, placeholder, style);
        return;
    }

    // Show the end of a text that does not fit, so the caret stays in view.
    size_t first = 0;
    // Drops characters from the start until the rest fits. Stopping at the caret keeps first from
    // passing it, so the caret's offset from first below cannot become negative.
    while (first < caret_ && painter.text_width(std::string_view(text_).substr(first), style.size,
                                                false) > inner.width) {
        first = utf8_next(text_, first);
    }
    style.color = interactable() ? text_color : placeholder_color;
    // Text after the caret can still be too wide once the loop has stopped at the caret, so the
    // overflow is clipped.
    painter.push_clip(inner);
    painter.text(inner, std::string_view(text_).substr(first), style);
    painter.pop_clip();

    if (focused_) {
        const double t = engine().time().real_time_since_startup();
        // The caret blinks once a second, shown for the first 0.6 seconds of it.
        if (std::fmod(t, 1.0) < 0.6) {
            // The caret sits after the width of the visible text before it, measured from the same
            // first character that was drawn.
            const float x =
                inner.x + painter.text_width(std::string_view(text_).substr(first, caret_ - first),
                                             style.size, false);
            const float h = style.size * 1.1f;
            painter.fill_rect({x, r.y + (r.height - h) * 0.5f, 2.0f * k, h}, caret_color, 0);
        }
    }
}

}  // namespace eng
