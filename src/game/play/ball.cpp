/*
 * Starts a ball's looping sound once, then adjusts its volume and pitch from the body's velocity
 * each frame and counts frames spent on the ground.
 */
#include "game/play/ball.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ball::start() {
    rb = node().get_component<eng::Rigidbody>();
    audio_src = node().get_component<eng::AudioSource>();
    if (audio_src) {
        audio_src->set_clip(sound_se);
        audio_src->set_loop(true);
        audio_src->play();
    }
}

void ball::update() {
    if (!rb) return;
    eng::Vec3 v = rb->velocity();
    v.y = 0.0f;
    const float s = v.length();
    if (audio_src) {
        audio_src->set_volume(eng::lerp(0.0f, 1.0f, s));
        // With the default rates, speed 1 gives pitch 1 and speed 6 gives 2.5, halfway to 4.
        audio_src->set_pitch(eng::lerp(min_rate, max_rate, (s - 1.0f) / 10.0f));
    }

    const eng::Vec3 p = node().position();
    if (p.y <= REST_HEIGHT) {
        ++stop_count;
        if (stop_count > REST_FRAMES) {
            rb->set_velocity(eng::Vec3::zero());
            node().set_position({p.x, RETIRED_HEIGHT, p.z});
            stop_count = 0;
        }
    }
}

}  // namespace game
