// Opening and closing the sound output for the whole program.
//
//   AudioEngine::Open(headless);   // at start-up; false when the game runs silent
//   ...
//   AudioEngine::Close();          // at exit
//
// Headless runs use the silent device. Without a usable sound device the game
// says so once and also runs silent; nothing else changes.
#pragma once

#include "platform/audio/AudioDevice.h"

namespace hh {

class AudioEngine {
public:
    /// Opens the SDL device (or the silent one when `headless`). True when sound is heard.
    static bool Open(bool headless);
    static void Close();
    /// The output in use: the silent device until Open found a real one.
    static AudioDevice& device();
};

}  // namespace hh
