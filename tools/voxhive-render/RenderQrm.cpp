// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderQrm.h"

#include "bands/CQrmStation.h"
#include "contest/CContestSpeech.h"
#include "contest/ContestQrm.h"
#include "library/CallList.h"

// Makes the station from a call folder and a seed. An empty folder name falls back to the
// directory part of the program's own call pattern, and a failed step returns null with the reason
// left in error.
std::unique_ptr<CQrmStation> MakeRenderQrm(const std::string& folder, std::uint32_t seed,
                                           std::string& error) {
    std::string where = folder;
    if (where.empty()) {
        char pattern[260] = {};
        if (!BuildCallPattern(pattern)) {
            error = "the program's call folder is not known";
            return nullptr;
        }
        where = pattern;
        where = where.substr(0, where.rfind('/'));
    }
    CContestSpeech speech;
    if (!speech.Start(error)) return nullptr;
    std::string ownFile;
    return MakeQrmStation(where, seed, speech, ownFile, error);
}
