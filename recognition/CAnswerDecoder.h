// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator's spoken answer, decoded while he speaks: Begin with the
// grammar of what he can say now, Feed the microphone's samples as they come,
// End when he releases the key. The decoder keeps its acoustic model loaded
// from one answer to the next; it runs on the calling thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recognition/AnswerGrammar.h"
#include "recognition/AnswerResult.h"
#include "recognition/CResampler.h"

struct DecoderSettings {
    std::string modelDir = "/usr/share/pocketsphinx/model/en-us/en-us";
    std::string dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
    // Language weight, and the beams (the decoder's own defaults if 0): tuned
    // on the benchmark's tuning voices; the beams no wider than lets the
    // lattice for the confidence be made within a few tens of milliseconds.
    double languageWeight = 10;
    double beam = 1e-60;
    double wordBeam = 1e-40;
    // Cepstral mean normalisation ("live", "batch"); the model's if empty.
    std::string cmn;
    // A model adapted to the operator's voice, tried before modelDir if the
    // folder is there; empty for none.
    std::string adaptedModelDir;
    // Under this confidence a result is shown marked and not sent.
    double minConfidence = 0.5;
};

// Whether a result may be acted on: it says something, surely enough.
bool IsSureAnswer(const AnswerResult& result, double minConfidence);

class CAnswerDecoder {
public:
    CAnswerDecoder();
    ~CAnswerDecoder();
    CAnswerDecoder(const CAnswerDecoder&) = delete;
    CAnswerDecoder& operator=(const CAnswerDecoder&) = delete;

    // Loads the model and the pronunciations. 1 on success; 0 with error set.
    int Open(const DecoderSettings& settings, std::string& error);
    bool IsOpen() const;
    // Whether the adapted model was taken; if it was asked for and could not
    // be, why (the stock model is open then).
    bool IsAdapted() const;
    const std::string& AdaptedModelProblem() const;

    // Takes the words into the recogniser's dictionary (those it has not
    // already); gives those the pronunciation dictionary does not have.
    std::vector<std::string> Learn(const std::vector<std::string>& words);
    bool Knows(const std::string& word) const;
    // Learns the words of an exchange's choices and drops the choices it
    // cannot say (see KeepKnownWords).
    void LearnExchange(std::vector<SpokenField>& exchange);

    // Starts an answer; samples will come at inputRate (resampled to the
    // model's 16 kHz); the grammar's words are learnt first. 1 on success;
    // 0 with error set.
    int Begin(const AnswerGrammar& grammar, const std::string& myCall, int inputRate,
              std::string& error);
    // Decodes samples as they come; nothing if no answer is begun.
    void Feed(const std::int16_t* samples, std::size_t n);
    // Ends the answer and gives what was heard, with its confidence.
    AnswerResult End();

    static constexpr int kModelRate = 16000;

private:
    int OpenModel(const DecoderSettings& settings, const std::string& modelDir, std::string& error);

    struct Impl;
    std::unique_ptr<Impl> m;
};
