#pragma once

namespace eng {

class Engine;

// Adds the AudioDevice: OpenAL on the default output, or the null device when the engine
// is headless or no output can be opened.
void install_audio(Engine& engine);
// The null device alone (also found as NullAudioDevice).
void install_null_audio(Engine& engine);

}  // namespace eng
