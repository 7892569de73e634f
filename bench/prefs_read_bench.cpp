// What reading the settings costs at start-up, by the number of entries. The game writes a
// dozen; the larger counts are hostile files, which must cost time in proportion to their
// length (the reported complexity is to be O(N)), never a rescan per entry. The file read
// is bounded by the size limit as well: 100,000 entries are past it and are set aside
// unread, so the last benchmark times that refusal.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesText.h"
#include "engine/platform/ScratchFolder.h"

namespace {

std::string settings_text(int entries) {
    eng::PreferenceMap values;
    for (int i = 0; i < entries; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0) values[key] = i;
        if (i % 3 == 1) values[key] = static_cast<float>(i) / 7.0f;
        if (i % 3 == 2) values[key] = "Course number " + std::to_string(i);
    }
    return eng::write_preferences_text(values);
}

void BM_ReadSettingsText(benchmark::State& state) {
    const std::string text = settings_text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::read_preferences_text(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadSettingsText)
    ->RangeMultiplier(10)
    ->Range(10, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The whole start-up read from the file, including a set-aside when the file is too large.
void BM_OpenSettingsFile(benchmark::State& state) {
    const eng::ScratchFolder dir("rollway-prefs-bench");
    const std::filesystem::path file = dir.path() / "prefs.json";
    const std::string text = settings_text(static_cast<int>(state.range(0)));
    eng::Log log;
    log.set_echo(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(file, std::ios::binary) << text;
        state.ResumeTiming();
        eng::Preferences prefs(file, log);
        benchmark::DoNotOptimize(prefs.get_int("key0"));
    }
}
BENCHMARK(BM_OpenSettingsFile)->Arg(12)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
