#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A one-line text input. A tap gives it the keyboard focus; typed text goes in at the
// caret; Backspace and Delete remove a character, Left, Right, Home and End move the
// caret, Return submits and ends the editing, as does a tap elsewhere or Escape (which
// keeps the text). Text is UTF-8; the caret and the limit count characters, not bytes.
class InputField : public Selectable {
  public:
    UiEvent<std::string> value_changed;  // every edit
    UiEvent<std::string> end_edit;       // focus lost, by Return, Escape or a tap elsewhere
    UiEvent<std::string> submitted;      // Return, before end_edit

    const std::string& text() const { return text_; }
    // Sets the text without reporting; the caret goes to the end.
    void set_text(std::string text);

    std::string placeholder;
    int character_limit = 0;  // 0: no limit
    float font_size = 28.0f;
    Color text_color = Color::rgb8(33, 37, 41);
    Color placeholder_color = Color::rgb8(134, 142, 150);
    Color caret_color = Color::rgb8(13, 110, 253);
    float padding = 16.0f;

    bool is_focused() const { return focused_; }
    // Byte offset of the caret in the text.
    size_t caret() const { return caret_; }
    void activate();
    void deactivate();

    void on_select() override;
    void on_deselect() override;
    void update() override;
    void draw(UiPainter& painter) override;

  protected:
    void on_element_disable() override;

  private:
    void insert(const std::string& typed);
    void erase_before();
    void erase_after();
    void submit();

    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
};

// UTF-8 helpers for caret movement.
size_t utf8_prev(const std::string& s, size_t i);
size_t utf8_next(const std::string& s, size_t i);
size_t utf8_length(const std::string& s);

}  // namespace eng
