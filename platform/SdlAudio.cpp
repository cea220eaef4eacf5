// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SdlAudio.h"

#include <SDL.h>

#include <mutex>

namespace {
// Counts the users of SDL's audio so that the first acquire starts it and the last release stops
// it. One mutex guards the count, the driver's name and the way it was started. Each successful
// acquire needs one release; a failed one needs none.
std::mutex g_sdlMutex;
int g_sdlUsers = 0;
std::string g_sdlDriver;
bool g_bSubsystem = false;  // started through SDL_InitSubSystem, not a named driver
}  // namespace

bool SdlAudioAcquire(const std::string& driver, std::string& errorText) {
    std::lock_guard lock(g_sdlMutex);
    if (g_sdlUsers > 0) {
        // An empty name joins whatever driver runs; any other must equal the name SDL reported at
        // the start.
        if (driver.empty() || driver == g_sdlDriver) {
            ++g_sdlUsers;
            return true;
        }
        errorText = "Another audio driver is in use: " + g_sdlDriver;
        return false;
    }
    // SIGINT and SIGTERM stay the program's: SDL's own handlers would turn
    // them into an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    int result = driver.empty() ? SDL_InitSubSystem(SDL_INIT_AUDIO) : SDL_AudioInit(driver.c_str());
    if (result != 0) {
        errorText = SDL_GetError();
        if (errorText.empty()) errorText = "No sound device is available.";
        if (driver.empty()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Kept for the last release, which must undo the same kind of start.
    g_bSubsystem = driver.empty();
    const char* current = SDL_GetCurrentAudioDriver();
    g_sdlDriver = current ? current : "";
    ++g_sdlUsers;
    return true;
}

void SdlAudioRelease() {
    std::lock_guard lock(g_sdlMutex);
    // A surplus release is ignored, so the count can't go below zero.
    if (g_sdlUsers == 0) return;
    if (--g_sdlUsers == 0) {
        if (g_bSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            SDL_AudioQuit();
        }
    }
}
