#pragma once
// voxhive-calls: makes a call file, NAME.WAV, for every call sign of a list or
// for a number of generated ones, each spoken by a voice of its own.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/voxhive-calls/CCallSign.h"
#include "tools/voxhive-calls/CSpeechSynth.h"

class CCallAudioShaper;

class CCallsTool {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kDefaultCount = 200;
    static constexpr int kMaxCount = 10000;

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
        bool bHelp = false;
        bool bVersion = false;
    };

    // 1 with options filled; 0 with error set for a usage error.
    static int ParseArguments(int argc, char** argv, Options& options, std::string& error);
    static void PrintUsage();
    // The folder of the running program: where the program looks for calls.
    static std::string ProgramFolder();
    // Makes the folder if need be; 1 when files can be written into it.
    static int PrepareFolder(const std::string& folder, std::string& error);
    // Call files already in the folder, by upper-cased name, to their names.
    static std::map<std::string, std::string> ExistingCallFiles(const std::string& folder);
    // 1 with calls filled; 0 after reporting why not.
    int CollectCalls(const Options& options, std::vector<CCallSign>& calls);
    // Draws the voice of one call from its own stream of the seed.
    CSpeechSynth::Voice DrawVoice(const CCallSign& call, bool& bTwice) const;
    // Speaks and shapes one call. 1 on success; 0 with error set.
    int MakeCall(const CCallSign& call, CCallAudioShaper& shaper,
                 std::vector<std::int16_t>& samples, std::string& error);
    static int WriteCallFile(const std::string& path, const std::vector<std::int16_t>& samples,
                             std::string& error);

    Options m_options;
    CSpeechSynth m_synth;
};
