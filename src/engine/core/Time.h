#pragma once

namespace eng {

// Frame timing. Game time is scaled by `time_scale` (0 pauses physics and game time);
// real time is not.
class Time {
  public:
    float delta_time() const { return delta_ * scale_; }
    float unscaled_delta_time() const { return delta_; }
    double time() const { return game_time_; }
    double time_since_level_load() const { return game_time_ - level_load_time_; }
    double real_time_since_startup() const { return real_time_; }
    float time_scale() const { return scale_; }
    // Negative (and NaN) scales count as 0, so game time never runs backwards or goes NaN.
    void set_time_scale(float scale) { scale_ = scale >= 0.0f ? scale : 0.0f; }
    long frame_count() const { return frame_count_; }
    // Real seconds the previous frame's work took (Engine::frame from start to end, not the
    // wait for the next); 0 before the first, and always 0 on a manual clock.
    double last_frame_work() const { return last_frame_work_; }

    // Physics substep; balls roll cleanly on capsule rails at this rate.
    static constexpr float kFixedStep = 1.0f / 240.0f;

    // Driven by the engine's frame loop.
    void begin_frame(float delta, double real_time) {
        delta_ = delta;
        real_time_ = real_time;
        game_time_ += static_cast<double>(delta) * scale_;
        ++frame_count_;
    }
    void mark_level_load() { level_load_time_ = game_time_; }
    void end_frame(double real_time) { last_frame_work_ = real_time - real_time_; }

  private:
    float delta_ = 0.0f;
    float scale_ = 1.0f;
    double game_time_ = 0.0;
    double level_load_time_ = 0.0;
    double real_time_ = 0.0;
    double last_frame_work_ = 0.0;
    long frame_count_ = 0;
};

}  // namespace eng
