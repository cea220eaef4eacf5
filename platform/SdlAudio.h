// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reference-counted start of SDL's audio subsystem, shared by wave output and
// the recorder's device. Each acquire probes the sound server again, so a
// server that comes up later is found by the next open.

#include <string>

// driver "" lets SDL choose (honouring SDL_AUDIODRIVER); otherwise that driver.
bool SdlAudioAcquire(const std::string& driver, std::string& errorText);
void SdlAudioRelease();
