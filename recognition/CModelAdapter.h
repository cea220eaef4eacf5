// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adapts the acoustic model to one voice (MAP, with the training tools): the
// voice's recordings and what was said in them give new means and variances;
// the adapted model is a folder the decoder opens in place of the stock one.

#include <cstdint>
#include <string>
#include <vector>

struct EnrolmentRecording {
    std::vector<std::int16_t> samples;  // 16 kHz
    std::string text;                   // the words said, "kilo one alpha ... zero one two"
};

struct AdapterSettings {
    std::string modelDir = "/usr/share/pocketsphinx/model/en-us/en-us";
    std::string dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
    std::string toolDir = "/usr/lib/sphinxtrain";
    std::string mdefConvert = "/usr/bin/pocketsphinx_mdef_convert";
};

class CModelAdapter {
public:
    explicit CModelAdapter(AdapterSettings settings = {}) : m_s(std::move(settings)) {}

    // Adapts the model to the recordings and puts the adapted model at target
    // (a folder, replaced whole: made beside it, then renamed into place).
    // The work is done in a private temporary folder, removed after. 1 on
    // success; 0 with error set, target untouched.
    int Adapt(const std::vector<EnrolmentRecording>& recordings, const std::string& target,
              std::string& error) const;

    // Whether the tools are installed.
    bool Available() const;

private:
    int Run(const std::vector<std::string>& argv, const std::string& log, std::string& error) const;
    int Prepare(const std::vector<EnrolmentRecording>& recordings, const std::string& work,
                std::string& error) const;
    int Install(const std::string& work, const std::string& target, std::string& error) const;

    AdapterSettings m_s;
};
