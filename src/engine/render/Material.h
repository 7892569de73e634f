#pragma once

#include "engine/math/Color.h"

namespace eng {

// How a surface looks. Plain data: a renderer copies it when it draws.
struct Material {
    Color colour = Color::white();  // alpha below 1 blends the surface over what is behind
    // 0 is a mirror-like gloss with a tight highlight, 1 a matt surface with none.
    float roughness = 0.5f;
    // 0 for plastic and paint (white highlights), 1 for metal (highlights in the colour,
    // reflections of the sky).
    float metallic = 0.0f;
    Color emission = Color::black();  // added after lighting; alpha is ignored
    bool unlit = false;               // colour as it is: markers, previews, lines
    bool receive_shadows = true;
    // Draws the back faces too (open or single-layer surfaces seen from both sides).
    bool double_sided = false;
    // Above 0: a soft grid of lines this far apart (world units) on the xz plane, the
    // ground's way of showing scale.
    float grid_spacing = 0.0f;
    // A floor facing +y at its node's height: the casters' shadows are laid onto it along
    // the light as shapes of their own, sharp and unbroken however thin the caster, instead
    // of being looked up in the shadow map.
    bool flat_ground = false;

    // A glossy plastic, the default look of a course part.
    static Material plastic(Color c) {
        Material m;
        m.colour = c;
        m.roughness = 0.35f;
        return m;
    }
    static Material metal(Color c, float roughness = 0.3f) {
        Material m;
        m.colour = c;
        m.roughness = roughness;
        m.metallic = 1.0f;
        return m;
    }
    static Material flat(Color c) {
        Material m;
        m.colour = c;
        m.unlit = true;
        m.receive_shadows = false;
        return m;
    }
};

}  // namespace eng
