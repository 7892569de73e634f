#include <gtest/gtest.h>

#include "engine/audio/AudioProbe.h"

namespace eng {
namespace {

// OpenAL is asked wherever it can find an output, and not where it would only print its
// failures; SDL's silent drivers mean silence.
TEST(AudioProbe, AsksOpenALOnlyWhereThereIsAnOutput) {
    struct Case {
        const char* what;
        AudioOutputSigns signs;
        bool ask;
    };
    const Case cases[] = {
        {"nothing at all", {}, false},
        {"a sound card", {"", false, false, true}, true},
        {"a sound server", {"", false, true, false}, true},
        {"backends the user chose", {"", true, false, false}, true},
        {"SDL's other drivers", {"alsa", false, false, true}, true},
        {"SDL's dummy driver", {"dummy", false, true, true}, false},
        {"SDL's disk driver", {"disk", true, true, true}, false},
    };
    for (const Case& c : cases) {
        const std::string why = why_no_audio_output(c.signs);
        EXPECT_EQ(why.empty(), c.ask) << c.what << ": " << why;
    }
    EXPECT_EQ(why_no_audio_output({"dummy", false, false, false}), "SDL_AUDIODRIVER=dummy");
}

}  // namespace
}  // namespace eng
