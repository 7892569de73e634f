/*
 * Collects the time of each frame and a running sum of draw calls, and works out the figures when
 * asked. Median and percentile sort a copy, so the recorded order stays as it was and each call
 * pays for a new sort.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numeric>

namespace app {

void FrameStats::add(double seconds, int draw_calls) {
    times_.push_back(seconds);
    draw_calls_ += draw_calls;
}

double FrameStats::median() const {
    if (times_.empty()) return 0.0;
    std::vector<double> t = times_;
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) * 0.5;
}

double FrameStats::percentile(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> t = times_;
    std::sort(t.begin(), t.end());
    // With 10 frames the 95th percentile has rank 9.5, raised to 10, so it is the longest frame.
    // The clamp lets a `p` of 0 take the shortest instead of reaching before the first element.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(t.size()));
    const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(t.size())));
    return t[i - 1];
}

double FrameStats::max() const {
    return times_.empty() ? 0.0 : *std::max_element(times_.begin(), times_.end());
}

double FrameStats::total() const {
    return std::accumulate(times_.begin(), times_.end(), 0.0);
}

double FrameStats::mean_draw_calls() const {
    return times_.empty() ? 0.0
                          : static_cast<double>(draw_calls_) / static_cast<double>(times_.size());
}

void FrameStats::print(std::ostream& out) const {
    const auto flags = out.flags();
    out << std::fixed << std::setprecision(2) << "frames " << count() << ", frame time median "
        << median() * 1000.0 << " ms, 95th percentile " << percentile(95) * 1000.0 << " ms, max "
        << max() * 1000.0 << " ms, draw calls " << std::setprecision(0) << mean_draw_calls()
        << " per frame\n";
    out.flags(flags);
}

}  // namespace app
