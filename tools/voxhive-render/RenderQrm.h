// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station nearby (--qrm) for a render: its call, its voice and the
// callers it works drawn from the call folder with the render's seed, so the
// same options give the same station.

#include <cstdint>
#include <memory>
#include <string>

class CQrmStation;

// folder: the render's call folder (empty: the program's). Null with error set
// when the folder has too few calls or nothing could be said.
std::unique_ptr<CQrmStation> MakeRenderQrm(const std::string& folder, std::uint32_t seed,
                                           std::string& error);
