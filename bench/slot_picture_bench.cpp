// What opening the slot chooser costs per slot: decoding a saved thumbnail down to the
// size the chooser shows, against decoding it whole. Thumbnails are 4:3 at the screen's
// height; the arguments are that height in pixels.
//
// BM_SlotPictureHostile and BM_SlotPictureLargest: how long the decoder takes to show or
// refuse the costliest pictures a slot can hold; every one must be decided within 100 ms.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine/render/image/ProgressiveJpeg.h"
#include "engine/render/image/Image.h"
#include "game/ui/SlotPicture.h"

namespace {

// A picture with detail everywhere, so the decoder cannot skip through flat blocks.
std::string detailed(int width, int height) {
    eng::Image img(width, height, 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 3 + y);
            p[1] = static_cast<uint8_t>((x ^ y) * 5);
            p[2] = static_cast<uint8_t>(y * 7 - x);
        }
    }
    return eng::encode_jpeg(img);
}

std::string thumbnail(int height) {
    return detailed(height * 4 / 3, height);
}

// Shown or refused: either way the time until the chooser knows.
void decide(const std::string& bytes) {
    try {
        benchmark::DoNotOptimize(eng::decode_jpeg_fit(bytes, game::SlotPicture::kFitSide));
    } catch (const std::runtime_error&) {
    }
}

void BM_SlotPictureFitted(benchmark::State& state) {
    const std::string bytes = thumbnail(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::decode_jpeg_fit(bytes, game::SlotPicture::kFitSide));
    }
}
BENCHMARK(BM_SlotPictureFitted)->Arg(720)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);

void BM_SlotPictureWhole(benchmark::State& state) {
    const std::string bytes = thumbnail(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::decode_jpeg(bytes));
}
BENCHMARK(BM_SlotPictureWhole)->Arg(720)->Arg(1080)->Arg(2160)->Unit(benchmark::kMillisecond);

// A 4096 x 4096 progressive picture (inside every size limit) whose AC scan is repeated
// range(0) times: about 0.6 MB at 20,000.
void BM_SlotPictureHostile(benchmark::State& state) {
    const std::string bytes = eng::test::progressive_jpeg(4096, 4096, int(state.range(0)));
    for (auto _ : state) decide(bytes);
}
BENCHMARK(BM_SlotPictureHostile)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

// The largest pictures the limits let through: 8192 x 3050 (25 million pixels) of detail,
// baseline, and 4096 x 4096 progressive.
void BM_SlotPictureLargest(benchmark::State& state) {
    const std::string bytes =
        state.range(0) ? eng::test::progressive_jpeg(4096, 4096) : detailed(8192, 3050);
    for (auto _ : state) decide(bytes);
}
BENCHMARK(BM_SlotPictureLargest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
