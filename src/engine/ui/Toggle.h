#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class UiImage;
class ToggleGroup;

// An on/off control. A tap flips it; in a group that must keep one toggle on, a tap on the
// toggle that is on does nothing. Setting it by code reports like a tap; setting it to the
// state it already has reports nothing.
class Toggle : public Selectable {
  public:
    // Shown while the toggle is on: the check mark, and a lit background if wanted.
    UiImage* graphic = nullptr;
    UiImage* highlight = nullptr;
    UiEvent<bool> value_changed;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    // Changes the state and the mark without reporting (a panel filling itself in).
    void set_is_on_without_notify(bool on);

    ToggleGroup* group() const { return group_; }
    void set_group(ToggleGroup* group);

    // A tap, as the pointer would give it.
    bool click();

    void on_click(const PointerEvent& e) override;
    void on_enable() override;
    ~Toggle() override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void show_mark();

    bool is_on_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace eng
