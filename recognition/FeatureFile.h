// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cepstra of a recording for the training tools, computed as the decoder
// computes them, with the acoustic model's front-end settings.

#include <cstdint>
#include <string>
#include <vector>

// The front-end arguments of a model's feat.params (filters, transform,
// lifter), which the decoder takes from the same file. Empty if none is there.
std::vector<std::string> FrontEndArguments(const std::string& modelDir);

// Writes the cepstra of 16 kHz samples as a feature file: the count of values,
// then the frames' values, in this machine's byte order. 1 on success; 0 with
// error set.
int WriteFeatureFile(const std::vector<std::int16_t>& samples, const std::string& modelDir,
                     const std::string& path, std::string& error);
