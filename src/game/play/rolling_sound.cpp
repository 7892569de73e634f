/*
 * Synthesises a looping rumble from seeded noise. Each white sample feeds two chained low-passes
 * and a band-pass; their sum is modulated by a slow random level and stripped of its DC offset.
 * The finished run is then crossfaded at its start, scaled to a fixed peak and wrapped in a clip.
 */
#include "game/play/rolling_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Small, fast and the same on every platform (std's distributions are not).
class Noise {
  public:
    // A zero state would stay zero through every xor and shift, so seed 0 gets a replacement.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in -1..1.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

  private:
    uint32_t state_;
};

// Smoothing factor for `y += k * (x - y)`; a higher cutoff gives a larger step.
double one_pole(double cutoff, int rate) {
    return 1.0 - std::exp(-2.0 * kPi * cutoff / rate);
}

// Band-pass with 0 dB at the centre.
struct BandPass {
    BandPass(double centre, double q, int rate) {
        const double w0 = 2.0 * kPi * centre / rate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        // The x1 coefficient of this filter is zero, so there is no b1.
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w0) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    double b0, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace

std::vector<float> rolling_noise(int sample_rate, int frames, uint32_t seed) {
    if (sample_rate <= 0 || frames <= 0) return {};
    // The loop is made seamless by running the noise on past the end and fading that
    // overrun into the start.
    const int fade = std::max(1, frames / 16);
    const int total = frames + fade;
    Noise noise(seed);
    const double rumble = one_pole(700.0, sample_rate);
    const double grain_speed = one_pole(6.0, sample_rate);
    const double dc = std::exp(-2.0 * kPi * 20.0 / sample_rate);
    BandPass body(170.0, 3.0, sample_rate);
    // A new grain target about 12 times a second: every 1837 samples at 22050 Hz.
    const int grain_period = std::max(1, sample_rate / 12);

    std::vector<double> raw(static_cast<size_t>(total));
    double lp1 = 0, lp2 = 0, grain = 0, grain_target = 0, last = 0, hp = 0;
    for (int i = 0; i < total; ++i) {
        const double w = noise.next();
        lp1 += rumble * (w - lp1);
        lp2 += rumble * (lp1 - lp2);
        if (i % grain_period == 0) grain_target = noise.next();
        grain += grain_speed * (grain_target - grain);
        // `grain` stays within -1..1, so the level swings between 0.5 and 1.
        const double s = (lp2 * 2.0 + body(w) * 0.6) * (0.75 + 0.25 * grain);
        // One-pole high-pass at about 20 Hz, which removes slow drift.
        hp = s - last + dc * hp;
        last = s;
        raw[static_cast<size_t>(i)] = hp;
    }

    std::vector<double> loop(raw.begin(), raw.begin() + frames);
    for (int i = 0; i < fade; ++i) {
        const double t = (static_cast<double>(i) / fade) * (kPi / 2.0);
        // At i = 0 this is purely raw[frames], the sample that follows raw[frames - 1], so the
        // wrap is continuous. Sine and cosine weights keep the power of unrelated noise steady
        // across the fade.
        loop[static_cast<size_t>(i)] = raw[static_cast<size_t>(i)] * std::sin(t) +
                                       raw[static_cast<size_t>(frames + i)] * std::cos(t);
    }
    double peak = 0.0;
    for (const double v : loop) peak = std::max(peak, std::abs(v));
    // Peaks land at 0.7, leaving headroom; an all-zero loop avoids the division.
    const double gain = peak > 0.0 ? 0.7 / peak : 0.0;
    std::vector<float> out(loop.size());
    std::transform(loop.begin(), loop.end(), out.begin(),
                   [&](double v) { return static_cast<float>(v * gain); });
    return out;
}

std::shared_ptr<eng::AudioClip> make_rolling_sound(uint32_t seed) {
    const std::vector<float> samples =
        rolling_noise(ROLLING_SOUND_RATE, ROLLING_SOUND_FRAMES, seed);
    return eng::AudioClip::from_float("rolling", ROLLING_SOUND_RATE, 1, samples);
}

}  // namespace game
