// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/CharacterOptions.h"

#include <atomic>

namespace {
// Publishes one borrowed pointer atomically; nothing here deletes it, so the installer must keep
// the object alive.
std::atomic<const CCharacterOptions*> g_options{nullptr};
}

void SetCharacterOptions(const CCharacterOptions* options) { g_options.store(options); }

const CCharacterOptions* GetCharacterOptions() { return g_options.load(); }
