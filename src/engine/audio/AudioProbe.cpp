/*
 * Judges from environment variables and the file system, without opening a device, whether sound
 * output is worth trying. read_audio_output_signs gathers the signs, and why_no_audio_output
 * decides from those values alone.
 */
#include "engine/audio/AudioProbe.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool present(const fs::path& p) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return fs::exists(p, ec);
}

bool has_sound_server() {
    // A set PULSE_SERVER is enough; whether it answers is not tested.
    if (!env("PULSE_SERVER").empty()) return true;
    fs::path runtime = env("XDG_RUNTIME_DIR");
    if (runtime.empty()) runtime = fs::path("/run/user") / std::to_string(getuid());
    return present(runtime / "pulse" / "native") || present(runtime / "pipewire-0");
}

bool has_sound_card() {
#ifdef __linux__
    if (present("/dev/dsp")) return true;
    std::error_code ec;
    // A missing or unreadable folder sets the error code and ends the loop before its first pass.
    // "pcmC0D0p" counts as a card, "pcmC0D0c" does not.
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        // ALSA names playback devices pcmC<card>D<device>p.
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
#else
    return true;  // no cheap way to tell; let OpenAL look
#endif
}

}  // namespace

AudioOutputSigns read_audio_output_signs() {
    AudioOutputSigns s;
    s.sdl_audio_driver = env("SDL_AUDIODRIVER");
    s.backends_chosen = !env("ALSOFT_DRIVERS").empty();
    s.sound_server = has_sound_server();
    s.sound_card = has_sound_card();
    return s;
}

// An empty result means output should be tried. A silent SDL driver is tested first, so it wins
// even when a card is present.
std::string why_no_audio_output(const AudioOutputSigns& signs) {
    // The SDL drivers that play nothing: a user or a test asking for silence.
    if (signs.sdl_audio_driver == "dummy" || signs.sdl_audio_driver == "disk") {
        return "SDL_AUDIODRIVER=" + signs.sdl_audio_driver;
    }
    if (signs.backends_chosen || signs.sound_server || signs.sound_card) return {};
    return "no sound card or sound server";
}

}  // namespace eng
