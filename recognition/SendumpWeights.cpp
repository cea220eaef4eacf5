// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/SendumpWeights.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Converts quantised mixture weights to probabilities and writes them in another layout.
// ReadSendump finds the byte order, walks the header strings, checks the dimensions, then turns
// each byte into a weight and scales the rows to sum to 1. WriteMixtureWeights takes the filled
// MixtureWeights and writes a text header, a byte-order mark, the dimensions and the floats. Both
// hold their file in a File, which closes it on the early returns.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadInt(std::FILE* f, bool bSwap, std::int32_t& v) {
    std::uint32_t u = 0;
    if (std::fread(&u, sizeof u, 1, f) != 1) return false;
    // Swapped while unsigned, then copied bit for bit into the signed result.
    if (bSwap) u = __builtin_bswap32(u);
    std::memcpy(&v, &u, sizeof v);
    return true;
}

// The number after NAME in a header string "NAME N", or -1.
int HeaderValue(const std::string& line, const char* name) {
    const std::size_t n = std::strlen(name);
    // The space must follow the name directly, so a longer name that merely begins with it does
    // not match. Text that is no number after the space gives 0.
    if (line.compare(0, n, name) != 0 || line.size() <= n || line[n] != ' ') return -1;
    return std::atoi(line.c_str() + n + 1);
}

}  // namespace

int ReadSendump(const std::string& path, MixtureWeights& out, std::string& error) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "Cannot open " + path;
        return 0;
    }
    const std::string bad = path + " is not a sendump file";
    // The first string's length tells the byte order.
    std::int32_t n = 0;
    if (!ReadInt(f.get(), false, n)) {
        error = bad;
        return 0;
    }
    bool bSwap = false;
    // A length of 1 to 999 read in the wrong order is always outside that range: 20 (0x14) appears
    // as 0x14000000, or 335544320. So one test settles the order, and n must fit after the swap.
    if (n < 1 || n > 999) {
        bSwap = true;
        std::uint32_t u;
        std::memcpy(&u, &n, sizeof u);
        u = __builtin_bswap32(u);
        std::memcpy(&n, &u, sizeof n);
        if (n < 1 || n > 999) {
            error = bad;
            return 0;
        }
    }
    int nFeatures = 0, nClusters = 0, nDensities = 0, nSenones = 0;
    for (;;) {
        // A length of 0 ends the header.
        if (n == 0) break;
        // Bounds the length before it becomes the size of a string.
        if (n < 0 || n > 4096) {
            error = bad;
            return 0;
        }
        std::string line(static_cast<std::size_t>(n), '\0');
        if (std::fread(line.data(), 1, line.size(), f.get()) != line.size()) {
            error = bad;
            return 0;
        }
        // The strings end in a 0, but for the padding that aligns the data.
        if (line.back() == 0) line.pop_back();
        // Strings with none of these names are passed over, and -1 leaves a count as it was.
        if (const int v = HeaderValue(line, "feature_count"); v >= 0) nFeatures = v;
        if (const int v = HeaderValue(line, "cluster_count"); v >= 0) nClusters = v;
        if (const int v = HeaderValue(line, "mixture_count"); v >= 0) nDensities = v;
        if (const int v = HeaderValue(line, "model_count"); v >= 0) nSenones = v;
        if (!ReadInt(f.get(), bSwap, n)) {
            error = bad;
            return 0;
        }
    }
    if (nClusters != 0) {
        error = path + " holds clustered weights, which are not read";
        return 0;
    }
    std::int32_t r = 0, c = 0;
    if (!ReadInt(f.get(), bSwap, r) || !ReadInt(f.get(), bSwap, c)) {
        error = bad;
        return 0;
    }
    // A density or senone count not given in the header is taken from the array's own dimensions.
    // The feature count has no such substitute: left at 0, it is refused below.
    if (nDensities == 0) nDensities = r;
    if (nSenones == 0) nSenones = c;
    // The header and the array must agree, and the limits hold before the product of the counts
    // sizes the weights.
    if (nFeatures < 1 || nFeatures > 8 || r != nDensities || c != nSenones || r < 1 || r > 4096 ||
        c < 1 || c > 1000000) {
        error = bad;
        return 0;
    }
    // From here on out is being overwritten, so a later failure leaves it partly filled; use it
    // only after a return of 1.
    out.nSenones = nSenones;
    out.nFeatures = nFeatures;
    out.nDensities = nDensities;
    out.weights.assign(static_cast<std::size_t>(nSenones) * nFeatures * nDensities, 0.0f);
    // Stored density by density; the training tools want senone by senone.
    const double step = 1024.0 * std::log(1.0001);
    // One read covers a single density of one feature, a byte for each senone.
    std::vector<unsigned char> row(static_cast<std::size_t>(nSenones));
    for (int feat = 0; feat < nFeatures; ++feat) {
        for (int d = 0; d < nDensities; ++d) {
            if (std::fread(row.data(), 1, row.size(), f.get()) != row.size()) {
                error = path + " ends early";
                return 0;
            }
            // A byte b becomes exp(-step * b), with step about 0.1024: 0 gives 1 and 10 gives
            // about 0.36. The index matches At: with 2 features and 4 densities, senone 3, feature
            // 1, density 2 is (3 * 2 + 1) * 4 + 2 = 30.
            for (int s = 0; s < nSenones; ++s)
                out.weights[(static_cast<std::size_t>(s) * nFeatures + feat) * nDensities + d] =
                    static_cast<float>(std::exp(-step * row[static_cast<std::size_t>(s)]));
        }
    }
    // Bytes left over mean that the dimensions do not describe this file, so the weights are
    // refused.
    if (std::fgetc(f.get()) != EOF) {
        error = path + " is longer than its header says";
        return 0;
    }
    // The quantisation loses the rows' sums; the tools want them to be 1.
    for (std::size_t at = 0; at < out.weights.size(); at += static_cast<std::size_t>(nDensities)) {
        // The sum cannot be 0, as even byte 255 gives a small positive weight. Bytes 0 and 10
        // alone in a row sum to about 1.36 and become about 0.74 and 0.26.
        double sum = 0;
        for (int d = 0; d < nDensities; ++d) sum += out.weights[at + static_cast<std::size_t>(d)];
        for (int d = 0; d < nDensities; ++d)
            out.weights[at + static_cast<std::size_t>(d)] =
                static_cast<float>(out.weights[at + static_cast<std::size_t>(d)] / sum);
    }
    return 1;
}

int WriteMixtureWeights(const std::string& path, const MixtureWeights& w, std::string& error) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = "Cannot write " + path;
        return 0;
    }
    // No checksum: the header says none, so the tools check none.
    const char header[] = "s3\nversion 1.0\nendhdr\n";
    // Written in this machine's byte order, so a reader can tell from it whether to swap what
    // follows.
    const std::uint32_t magic = 0x11223344;
    // The last number is the total count of floats, the product of the other three.
    const std::int32_t dims[4] = {w.nSenones, w.nFeatures, w.nDensities,
                                  static_cast<std::int32_t>(w.weights.size())};
    // The first failed write stops the chain; the header goes out without its closing 0.
    bool ok =
        std::fwrite(header, 1, sizeof header - 1, f.get()) == sizeof header - 1 &&
        std::fwrite(&magic, sizeof magic, 1, f.get()) == 1 &&
        std::fwrite(dims, sizeof dims, 1, f.get()) == 1 &&
        std::fwrite(w.weights.data(), sizeof(float), w.weights.size(), f.get()) == w.weights.size();
    // release() gives up ownership so the file is not closed twice. Closing by hand lets a failed
    // final flush count as a failed write.
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok) error = "Cannot write " + path;
    return ok ? 1 : 0;
}
