// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/FeatureFile.h"

#include <sphinxbase/cmd_ln.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fe.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

// Turns 16-bit samples into cepstra with sphinxbase's front end and stores them in a file.
// FrontEndArguments picks the wanted settings out of the model's feat.params; WriteFeatureFile
// adds the sample rate, configures the front end with them, runs the whole recording as one
// utterance and writes the flattened frames after their count. A failure on the way sets error and
// returns 0.
std::vector<std::string> FrontEndArguments(const std::string& modelDir) {
    std::ifstream in(modelDir + "/feat.params");
    std::vector<std::string> args;
    const char* const wanted[] = {"-lowerf", "-upperf", "-nfilt", "-transform", "-lifter",
                                  "-ncep",   "-alpha",  "-wlen",  "-nfft",      "-dither"};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, value;
        // A line with fewer than two words, such as a blank one, gives no argument.
        if (!(words >> key >> value)) continue;
        for (const char* w : wanted)
            if (key == w) args.insert(args.end(), {key, value});
    }
    return args;
}

int WriteFeatureFile(const std::vector<std::int16_t>& samples, const std::string& modelDir,
                     const std::string& path, std::string& error) {
    std::vector<std::string> args = FrontEndArguments(modelDir);
    args.insert(args.end(), {"-samprate", "16000"});
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the settings are
    // parsed.
    for (std::string& a : args) argv.push_back(a.data());
    err_set_logfp(nullptr);
    cmd_ln_t* config =
        cmd_ln_parse_r(nullptr, fe_get_args(), static_cast<int32>(argv.size()), argv.data(), FALSE);
    if (!config) {
        error = "The front end refused the model's settings in " + modelDir;
        return 0;
    }
    fe_t* fe = fe_init_auto_r(config);
    // The front end keeps its own reference to the settings, so ours is released here, before the
    // check, for both outcomes.
    cmd_ln_free_r(config);
    if (!fe) {
        error = "The front end cannot start";
        return 0;
    }
    mfcc_t** cep = nullptr;
    int32 nFrames = 0;
    const int ok = fe_start_utt(fe) >= 0 &&
                   fe_process_utt(fe, samples.data(), samples.size(), &cep, &nFrames) >= 0;
    // Asked for before fe_free, as the frames' width is still needed below.
    const int nCep = fe_get_output_size(fe);
    fe_free(fe);
    if (!ok || nFrames <= 0) {
        if (cep) fe_free_2d(cep);
        error = "No frames in a recording of " + std::to_string(samples.size()) + " samples";
        return 0;
    }
    std::vector<float> values(static_cast<std::size_t>(nFrames) * static_cast<std::size_t>(nCep));
    // Frame i starts at i * nCep: with 13 values a frame, cep[2][3] lands at 29.
    for (int32 i = 0; i < nFrames; ++i)
        for (int j = 0; j < nCep; ++j)
            values[static_cast<std::size_t>(i * nCep + j)] = MFCC2FLOAT(cep[i][j]);
    fe_free_2d(cep);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "Cannot write " + path;
        return 0;
    }
    // Counts values, not frames: 100 frames of 13 give 1300.
    const auto count = static_cast<std::int32_t>(values.size());
    bool written = std::fwrite(&count, sizeof count, 1, f) == 1 &&
                   std::fwrite(values.data(), sizeof(float), values.size(), f) == values.size();
    // fclose stands first so that the file is closed even after a failed write; its own failure
    // counts too, since buffered data may only be written then.
    written = std::fclose(f) == 0 && written;
    if (!written) error = "Cannot write " + path;
    return written ? 1 : 0;
}
