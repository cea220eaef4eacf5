// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last runs kept on disk, so closing the program loses none: each in a
// folder voxhive-run-DATE-TIME of $XDG_DATA_HOME/voxhive/runs/
// (~/.local/share/voxhive/runs/), written as "Save run..." writes one. The
// last ten are kept, and no more than 500 MB; the oldest go first.

#include <cstdint>
#include <string>
#include <vector>

struct RunFile;

// run.txt of a run's folder: what the list of kept runs shows.
struct RunInfo {
    std::string date;  // local time, ISO 8601
    double seconds = 0;
    int stations = 0;
    int played = 0;       // calls heard before Stop
    int cutOff = 0;       // calls taken but cut off by Stop before they were heard
    bool copied = false;  // the copy sheet was used; then accuracy holds
    double accuracy = 0;
    std::uint64_t mixFrom = 0;  // the run's output sample mix.wav begins with
};
std::string RunInfoText(const RunInfo& info);
// 0 when the text is no run.txt.
int ParseRunInfo(const std::string& text, RunInfo& info);

struct KeptRun {
    std::string folder;
    RunInfo info;
    std::uint64_t bytes = 0;
};

class CRunStore {
public:
    static constexpr size_t kMaxRuns = 10;
    static constexpr std::uint64_t kMaxBytes = 500ull * 1000 * 1000;

    explicit CRunStore(std::string folder, size_t maxRuns = kMaxRuns,
                       std::uint64_t maxBytes = kMaxBytes);
    static std::string DefaultFolder();
    const std::string& Folder() const { return m_folder; }

    // Writes the run's files into a new folder named after stamp
    // (YYYYMMDD-HHMMSS; a second run in the same second gets "-2"), then
    // removes the oldest runs beyond the limits, never the new one. The new
    // folder in path; 0 with every failure.
    int Keep(const std::string& stamp, const std::vector<RunFile>& files, std::string& path,
             std::string& error);
    // The kept runs, newest first; a folder without a readable run.txt is
    // listed with the date its name gives.
    std::vector<KeptRun> List() const;

private:
    void Prune(const std::string& keep);

    std::string m_folder;
    size_t m_nMaxRuns;
    std::uint64_t m_nMaxBytes;
};
