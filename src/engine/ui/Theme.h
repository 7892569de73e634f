#pragma once

#include "engine/math/Color.h"

namespace eng {

// The one look of every panel, dialog and menu: calm light panels over a dimmed game,
// one accent colour for what the player is expected to press, large rounded controls a
// thumb can hit. Sizes are canvas units (a 720-unit-high screen).
struct Theme {
    static constexpr Color kDim = {0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr Color kPanel = Color::rgb8(250, 251, 252);
    static constexpr Color kPanelBorder = Color::rgb8(222, 226, 230);
    static constexpr Color kText = Color::rgb8(33, 37, 41);
    static constexpr Color kTextMuted = Color::rgb8(108, 117, 125);
    static constexpr Color kAccent = Color::rgb8(25, 113, 194);
    static constexpr Color kAccentSoft = Color::rgb8(222, 236, 250);
    static constexpr Color kOnAccent = Color::white();
    static constexpr Color kSecondary = Color::rgb8(233, 236, 239);
    static constexpr Color kDanger = Color::rgb8(201, 42, 42);
    static constexpr Color kField = Color::white();
    static constexpr Color kFieldBorder = Color::rgb8(173, 181, 189);
    static constexpr Color kRow = Color::rgb8(241, 243, 245);

    static constexpr float kPanelRadius = 24.0f;
    static constexpr float kPanelShadow = 18.0f;
    static constexpr float kControlRadius = 16.0f;
    static constexpr float kButtonHeight = 76.0f;
    static constexpr float kButtonWidth = 220.0f;
    static constexpr float kTitleSize = 34.0f;
    static constexpr float kBodySize = 30.0f;
    static constexpr float kButtonTextSize = 30.0f;
};

}  // namespace eng
