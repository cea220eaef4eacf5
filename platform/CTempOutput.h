// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary file a tool writes its output into beside the output's place
// (".NAME.XXXXXX"), to rename over the output once complete.
//
// While it exists the file is locked (flock) and removed if the process is
// ended by SIGINT, SIGTERM or SIGHUP (unless the program ignores that
// signal). A process killed outright (SIGKILL, a crash) leaves the file
// behind without its lock: the next Create for the same output finds it by
// its name and the missing lock, and removes it. A temporary file whose
// writer still runs is locked and left alone.

#include <string>

class CTempOutput {
public:
    CTempOutput() = default;
    // Removes the file unless it was committed.
    ~CTempOutput();
    CTempOutput(const CTempOutput&) = delete;
    CTempOutput& operator=(const CTempOutput&) = delete;

    // Removes stale temporary files of output, then makes a new empty one
    // with the usual mode for a new file. A link as output is followed, so
    // that the file it names is replaced and the link stays. false with the
    // reason when the file cannot be made.
    bool Create(const std::string& output, std::string& error);
    // The temporary file; empty before Create and after Commit.
    const std::string& Path() const { return m_path; }
    // The file that Commit replaces (output with its links followed).
    const std::string& Target() const { return m_target; }

    // Renames the temporary file over the target. false with the reason; the
    // temporary file is then removed.
    bool Commit(std::string& error);
    // Removes the temporary file now.
    void Discard();

    // Removes the temporary files of output whose writers are gone; the
    // number removed.
    static int RemoveStale(const std::string& output);

private:
    std::string m_path;
    std::string m_target;
    int m_fd = -1;
    int m_slot = -1;
};
