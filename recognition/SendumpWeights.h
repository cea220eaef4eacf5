// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model's mixture weights, which Debian ships only quantised in its
// sendump file, recovered as probabilities for the training tools, which read
// them from a mixture weights file.

#include <string>
#include <vector>

struct MixtureWeights {
    int nSenones = 0;
    int nFeatures = 0;
    int nDensities = 0;
    std::vector<float> weights;  // [senone][feature][density], each row summing to 1

    float At(int senone, int feature, int density) const {
        return weights[(static_cast<std::size_t>(senone) * nFeatures + feature) * nDensities +
                       density];
    }
};

// Reads a sendump file (a header of strings, then for each feature and
// density one byte per senone, the weight's negative log, 1.0001-based, shifted
// down by 10 bits). 1 on success; 0 with error set.
int ReadSendump(const std::string& path, MixtureWeights& out, std::string& error);

// Writes the weights as a mixture weights file of the training tools
// (binary, this machine's byte order). 1 on success; 0 with error set.
int WriteMixtureWeights(const std::string& path, const MixtureWeights& weights, std::string& error);
