#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/audio/AudioClip.h"
#include "game/play/rolling_sound.h"

namespace {

double rms(const std::vector<double>& v) {
    return std::sqrt(std::inner_product(v.begin(), v.end(), v.begin(), 0.0) / v.size());
}

TEST(RollingSound, IsASeamlessLoopOfLowRumblingNoise) {
    const std::vector<float> s = game::rolling_noise(22050, 44100, 7);
    ASSERT_EQ(s.size(), 44100u);
    std::vector<double> signal(s.begin(), s.end());
    std::vector<double> steps;
    double largest_step = 0.0;
    for (size_t i = 1; i < s.size(); ++i) {
        steps.push_back(s[i] - s[i - 1]);
        largest_step = std::max(largest_step, std::abs(steps.back()));
    }
    const double peak = std::abs(*std::max_element(
        s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_NEAR(peak, 0.7, 1e-6);
    EXPECT_GT(rms(signal), 0.1);  // a steady sound, not a few clicks
    // Rumble: sample-to-sample changes are small next to the signal itself.
    EXPECT_LT(rms(steps), 0.5 * rms(signal));
    // The wrap from the last sample to the first is an ordinary step.
    EXPECT_LE(std::abs(s.back() - s.front()), 4.0 * rms(steps));
    // Loudness holds across the loop point (the fade does not dip).
    const std::vector<double> head(signal.begin(), signal.begin() + 2205);
    const std::vector<double> middle(signal.begin() + 20000, signal.begin() + 22205);
    EXPECT_GT(rms(head), 0.5 * rms(middle));
}

TEST(RollingSound, ClipIsMonoTwoSecondsAndTheSameEveryRun) {
    const auto a = game::make_rolling_sound();
    const auto b = game::make_rolling_sound();
    EXPECT_EQ(a->name(), "rolling");
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->sample_rate(), game::ROLLING_SOUND_RATE);
    EXPECT_DOUBLE_EQ(a->length_seconds(), 2.0);
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_NE(a->samples(), game::make_rolling_sound(99)->samples());
    EXPECT_TRUE(game::rolling_noise(0, 10, 1).empty());
}

}  // namespace
