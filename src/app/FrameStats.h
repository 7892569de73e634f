#pragma once

#include <ostream>
#include <vector>

namespace app {

// Frame times of a run, for `--stats`.
class FrameStats {
  public:
    void add(double seconds, int draw_calls);
    size_t count() const { return times_.size(); }
    // In seconds; 0 without frames. The median of an even count is the mean of the middle
    // two; the 95th percentile is the nearest-rank value.
    double median() const;
    double percentile(double p) const;
    double max() const;
    double total() const;  // seconds, all frames
    double mean_draw_calls() const;
    // One line: frames, median, 95th percentile and maximum in milliseconds, draw calls.
    void print(std::ostream& out) const;

  private:
    std::vector<double> times_;
    long long draw_calls_ = 0;
};

}  // namespace app
