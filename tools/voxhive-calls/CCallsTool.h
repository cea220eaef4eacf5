// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// voxhive-calls: makes a call file, NAME.WAV, for every call sign of a list or
// for a number of generated ones, each spoken by a voice of its own.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "takes/CCallSign.h"
#include "speech/CFliteSynth.h"
#include "speech/CSpeechSynth.h"

class CCallAudioShaper;

class CCallsTool {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kDefaultCount = 200;
    static constexpr int kMaxCount = 10000;
    // Progress is shown for more calls than this.
    static constexpr std::size_t kProgressMinCalls = 10;
    // What a listener reads to tell which voices work, beside the files.
    static constexpr const char* kVoiceTable = "calls.tsv";

    // The whole run; returns the exit status.
    int Run(int argc, char** argv);

private:
    struct Options {
        int nCount = kDefaultCount;
        bool bCountGiven = false;
        std::string strList;
        std::uint32_t nSeed = 0;
        bool bSeedGiven = false;
        std::string strFolder;
        bool bReplace = false;
        bool bParents = false;
        bool bHelp = false;
        bool bVersion = false;
        // "espeak" and/or "flite", in that order.
        std::vector<std::string> engines = {"espeak", "flite"};
    };

    // The voice one call is spoken with.
    struct CallVoice {
        std::string engine;
        CSpeechSynth::Voice espeak;
        CFliteSynth::Voice flite;
        bool bTwice = false;
        std::string Name() const;
        // Percent of the engine's normal speed and pitch.
        int Speed() const;
        int Pitch() const;
    };

    // 1 with options filled; 0 with error set for a usage error.
    static int ParseArguments(int argc, char** argv, Options& options, std::string& error);
    static void PrintUsage();
    // Where the program looks for calls: its own folder in a build tree, the
    // user's data folder when installed; empty when that cannot be told.
    static std::string DefaultFolder();
    // 1 when the folder's parent exists (or may be made); 0 with error set.
    static int CheckParent(const std::string& folder, bool bParents, std::string& error);
    // Makes the folder if need be; 1 when files can be written into it.
    static int PrepareFolder(const std::string& folder, std::string& error);
    // Call files already in the folder, by upper-cased name, to their names.
    static std::map<std::string, std::string> ExistingCallFiles(const std::string& folder);
    // 1 with calls filled (bad lines of a list reported, counted in
    // nBadLines); 0 after reporting why there are none.
    int CollectCalls(const Options& options, std::vector<CCallSign>& calls, int& nBadLines);
    // Draws the voice of one call from its own streams of the seed.
    CallVoice DrawVoice(const CCallSign& call) const;
    // Speaks and shapes one call. 1 with samples and the voice it was spoken
    // with; 0 with error set.
    int MakeCall(const CCallSign& call, CCallAudioShaper& shaper,
                 std::vector<std::int16_t>& samples, CallVoice& used, std::string& error);
    static int WriteCallFile(const std::string& path, const std::vector<std::int16_t>& samples,
                             std::string& error);
    // Writes the voice table: the rows of files made now, over those of an
    // earlier run. 1 on success; 0 with error set.
    static int WriteVoiceTable(const std::string& folder,
                               const std::map<std::string, std::string>& rows, std::string& error);

    Options m_options;
    CSpeechSynth m_synth;
    CFliteSynth m_flite;
};
