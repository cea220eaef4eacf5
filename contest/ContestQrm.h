// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station nearby (QRM) of a render or a session: its call and its voice
// those of a call file drawn from the seed (the voice table's, or one drawn
// for the file as for a caller), the calls it works drawn from the others,
// spoken through the given speech, whose engines must have started.

#include <cstdint>
#include <memory>
#include <string>

class CContestSpeech;
class CQrmStation;

// folder: the call folder; ownFile is set to the call file whose station it
// is. Null with error set when the folder has fewer than two call files or
// nothing could be said.
std::unique_ptr<CQrmStation> MakeQrmStation(const std::string& folder, std::uint32_t seed,
                                            CContestSpeech& speech, std::string& ownFile,
                                            std::string& error);
