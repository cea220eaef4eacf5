// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stations on the air for a session: the calls active in contests
// (MASTER.SCP), each placed by the country file (cty.dat), drawn as callers.

#include <memory>
#include <string>

#include "contest/CContestRandom.h"
#include "world/CallerDraw.h"

class CStationWorld {
public:
    // The folder Debian's hamradio-files installs them in.
    static const char* const kSystemFolder;

    // Whether folder ("" for the system's) holds both files.
    static bool Installed(const std::string& folder);

    // Reads both files from folder ("" for the system's), each as a user
    // file is read (regular, bounded); false with error set when either
    // cannot be read or places no call.
    bool Load(const std::string& folder, std::string& error);

    // One station, drawn with random's next two draws. Load must have
    // succeeded.
    const StationRecord& Draw(CContestRandom& random) const;
    std::size_t Size() const { return m_pDraw ? m_pDraw->Size() : 0; }

private:
    std::unique_ptr<CCallerDraw> m_pDraw;
};
