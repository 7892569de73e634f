/*
 * Drives audio sources, clips and the device through a headless engine, whose device is a null one
 * that keeps each voice's parameters for the tests to read. Every test gets its own engine, scene
 * and data directory; a source hands its settings on to the device, and playback moves on as the
 * engine runs frames. The last test turns the usual teardown order round, so that the sources
 * outlive the engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

class AudioTest : public testing::Test {
  protected:
    // Process id plus counter keeps the directories of parallel test processes, and of tests
    // within one process, apart. The members must stay declared in this order, since engine_ is
    // built from dir_ and scene_ from *engine_.
    AudioTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("rollway_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter_++))),
          engine_(std::make_unique<eng::Engine>(eng::EngineConfig::headless(dir_))),
          scene_(std::make_unique<eng::Scene>(*engine_, "test")) {}
    ~AudioTest() override {
        // The scene goes while its engine still exists. After a test that has taken scene_ and
        // reset engine_ itself, both calls find empty pointers and do nothing.
        scene_.reset();
        engine_.reset();
        // With an error code, a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Each call adds another node, so a test can hold several independent sources, all under the
    // same name.
    eng::AudioSource& source() {
        return scene_->create_node("speaker").add_component<eng::AudioSource>();
    }
    // A clip of `seconds` of silence at 1 kHz.
    static std::shared_ptr<eng::AudioClip> clip(double seconds) {
        // At 1000 samples a second in one channel, clip(0.5) holds 500 samples.
        return std::make_shared<eng::AudioClip>(
            "tone", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
    }

    static inline std::atomic<int> counter_{0};
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Scene> scene_;
};

TEST_F(AudioTest, HeadlessEngineHasANullDeviceThatKeepsEveryValue) {
    auto& device = engine_->get<eng::AudioDevice>();
    ASSERT_TRUE(device.is_null());
    auto& null_device = engine_->get<eng::NullAudioDevice>();

    eng::AudioSource& s = source();
    const auto c = clip(1.0);
    s.set_clip(c);
    s.set_loop(true);
    s.set_volume(0.25f);
    s.set_pitch(3.5f);
    s.play();
    EXPECT_EQ(s.clip(), c);
    EXPECT_TRUE(s.loop());
    EXPECT_FLOAT_EQ(s.volume(), 0.25f);
    EXPECT_FLOAT_EQ(s.pitch(), 3.5f);
    EXPECT_TRUE(s.is_playing());

    // What reached the device is what the source holds.
    ASSERT_EQ(device.voice_count(), 1u);
    // Only one source has been played, so its voice is the one at index 0.
    const eng::NullAudioDevice::Voice* v = null_device.voice(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->params.clip, c);
    EXPECT_TRUE(v->params.loop);
    EXPECT_FLOAT_EQ(v->params.volume, 0.25f);
    EXPECT_FLOAT_EQ(v->params.pitch, 3.5f);

    device.set_listener_volume(0.0f);
    EXPECT_FLOAT_EQ(device.listener_volume(), 0.0f);
    device.set_listener_volume(1.0f);
    EXPECT_FLOAT_EQ(device.listener_volume(), 1.0f);
}

TEST_F(AudioTest, ValuesAreClampedToWhatASourceCanPlay) {
    struct Case {
        float volume_in, volume_out, pitch_in, pitch_out;
    };
    eng::AudioSource& s = source();
    // Volume is held to 0..1, while pitch is only shown to have a floor of 0: the last case turns
    // volume 7 into 1 but leaves pitch 4 as it is.
    for (const Case c : {Case{-1.0f, 0.0f, -2.0f, 0.0f}, Case{0.5f, 0.5f, 1.0f, 1.0f},
                         Case{7.0f, 1.0f, 4.0f, 4.0f}}) {
        s.set_volume(c.volume_in);
        s.set_pitch(c.pitch_in);
        EXPECT_FLOAT_EQ(s.volume(), c.volume_out);
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch_out);
    }
    auto& device = engine_->get<eng::AudioDevice>();
    device.set_listener_volume(3.0f);
    EXPECT_FLOAT_EQ(device.listener_volume(), 1.0f);
}

TEST_F(AudioTest, PlaybackEndsWithTheClipUnlessLoopingAndFollowsTheEnabledSwitch) {
    eng::AudioSource& once = source();
    eng::AudioSource& looped = source();
    once.set_clip(clip(0.5));
    looped.set_clip(clip(0.5));
    looped.set_loop(true);
    once.play();
    looped.play();
    // 20 frames of 1/60 s come to 0.33 s, short of the 0.5 s clip.
    engine_->run_frames(20);  // a third of a second
    EXPECT_TRUE(once.is_playing());
    // Sound runs on real time: pausing the game does not hold it.
    engine_->time().set_time_scale(0.0f);
    // 40 frames make 0.67 s of real time, past the end of the clip. Were playback tied to game
    // time, it would still stand at 0.33 s and `once` would be playing.
    engine_->run_frames(20);
    EXPECT_FALSE(once.is_playing());
    EXPECT_TRUE(looped.is_playing());

    looped.set_enabled(false);
    EXPECT_FALSE(looped.is_playing());
    looped.play();  // a disabled source stays silent
    EXPECT_FALSE(looped.is_playing());
    looped.set_enabled(true);
    // Enabling is followed by a fresh play(); the test does not expect the refused call above to
    // take effect later.
    looped.play();
    EXPECT_TRUE(looped.is_playing());
    looped.stop();
    EXPECT_FALSE(looped.is_playing());

    eng::AudioSource& empty = source();
    empty.play();  // no clip: nothing to play
    EXPECT_FALSE(empty.is_playing());
}

TEST_F(AudioTest, FloatSamplesBecomeClippedPcm) {
    const std::vector<float> in{0.0f, 0.5f, -1.0f, 2.0f, -3.0f};
    const auto c = eng::AudioClip::from_float("x", 8000, 1, in);
    // Samples are limited to -1..1 and scaled by 32767: 0.5 gives 16383.5, which rounds to 16384,
    // and -1 gives -32767, so -32768 does not occur here.
    EXPECT_EQ(c->samples(), (std::vector<int16_t>{0, 16384, -32767, 32767, -32767}));
    EXPECT_DOUBLE_EQ(c->length_seconds(), 5.0 / 8000.0);
    // A sample rate of 0 is refused on construction, as no length in seconds could be worked out
    // from it.
    EXPECT_THROW(eng::AudioClip("bad", 0, 1, {}), std::invalid_argument);
    // A stereo clip never ends in half a frame.
    EXPECT_EQ(eng::AudioClip("st", 8000, 2, std::vector<int16_t>(5)).frame_count(), 2u);
}

TEST_F(AudioTest, SourcesOutlivingTheEngineDoNotTouchIt) {
    // The reference stays good after the engine is gone, because the scene that holds the node is
    // only moved to a local below.
    eng::AudioSource& s = source();
    s.set_clip(clip(1.0));
    s.play();
    // The scene goes after the engine here: the device lets go of its sources first.
    auto scene = std::move(scene_);
    engine_.reset();
    EXPECT_FALSE(s.is_playing());
    // The source is destroyed here with no engine left, so its teardown must not reach for the
    // device.
    scene.reset();
}

}  // namespace
