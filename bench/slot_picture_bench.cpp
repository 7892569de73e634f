// What opening the slot chooser costs per slot: decoding a saved thumbnail down to the
// size the chooser shows, against decoding it whole. Thumbnails are 4:3 at the screen's
// height; the arguments are that height in pixels.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/image/Image.h"
#include "game/ui/SlotPicture.h"

namespace {

// A picture with detail everywhere, so the decoder cannot skip through flat blocks.
std::string thumbnail(int height) {
    const int width = height * 4 / 3;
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

}  // namespace
