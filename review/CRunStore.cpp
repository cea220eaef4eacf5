// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CRunStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/UserFile.h"
#include "platform/UserFolders.h"
#include "review/ReviewFiles.h"

namespace fs = std::filesystem;

namespace {

// Keeps finished runs as folders on disk, lists them, and deletes the oldest beyond a count and a
// byte limit. Keep writes a new folder, adds a marker file to it and then calls Prune, which
// removes only folders whose marker reads back exactly. List takes every folder with the right
// name, marked or not, and fills its entry from run.txt or else from the folder's name. Both work
// from RunFolders, whose sorted names put the oldest first, so the name format decides what goes
// first.
constexpr char kPrefix[] = "voxhive-run-";
// Every folder the store keeps holds this file: only such a folder is ever
// removed, never one of the user's that is merely named like a run.
constexpr char kMarker[] = ".voxhive-kept-run";
// Compared as a whole by IsKeptByUs: after a change to this text, folders marked with the old one
// would still be listed but no longer pruned.
constexpr char kMarkerText[] = "a run kept by voxhive; removed with the oldest runs\n";

bool IsKeptByUs(const fs::path& folder) {
    std::error_code ec;
    // The folder itself, not a link to one elsewhere.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
    std::string text, error;
    return ReadUserFile((folder / kMarker).string(), UserFileKind::Settings, text, error) ==
               UserFileStatus::Read &&
           text == kMarkerText;
}

bool IsRunFolder(const fs::directory_entry& e) {
    std::error_code ec;
    // rfind from position 0 can match only at the start, so this is a test for the prefix.
    return e.is_directory(ec) && e.path().filename().string().rfind(kPrefix, 0) == 0;
}

// Counts only the regular files directly in the folder, not those in subfolders. A file whose size
// cannot be read adds nothing, and a folder that cannot be opened counts as 0.
std::uint64_t FolderBytes(const fs::path& folder) {
    std::uint64_t total = 0;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(folder, ec)) {
        std::error_code sizeError;
        const auto size = f.is_regular_file(sizeError) ? f.file_size(sizeError) : 0;
        if (!sizeError) total += size;
    }
    return total;
}

// Folder names sort as their dates do; "-2" after the plain one.
std::vector<fs::path> RunFolders(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (IsRunFolder(e)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// "voxhive-run-20261225-194000" as "2026-12-25T19:40:00".
std::string DateOfName(const std::string& name) {
    const std::string s = name.substr(std::string(kPrefix).size());
    // Eight date digits, a separator and six time digits make 15 characters; a shorter rest is
    // returned as it stands. Anything after them, such as "-2", is dropped, so two runs of the
    // same second show the same date.
    if (s.size() < 15) return s;
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + "T" + s.substr(9, 2) +
           ":" + s.substr(11, 2) + ":" + s.substr(13, 2);
}

}  // namespace

std::string RunInfoText(const RunInfo& i) {
    char line[64];
    std::string out = "date " + i.date + "\n";
    std::snprintf(line, sizeof line, "seconds %.1f\n", i.seconds);
    out += line;
    out += "stations " + std::to_string(i.stations) + "\n";
    out += "played " + std::to_string(i.played) + "\n";
    out += "cut_off " + std::to_string(i.cutOff) + "\n";
    out += "mix_from " + std::to_string(i.mixFrom) + "\n";
    // The accuracy line is written only for a copied run, because ParseRunInfo takes its mere
    // presence as the sign that the sheet was used.
    if (i.copied) {
        std::snprintf(line, sizeof line, "accuracy %.4f\n", i.accuracy);
        out += line;
    }
    return out;
}

int ParseRunInfo(const std::string& text, RunInfo& info) {
    // Filled apart from info, so a text that fails halfway leaves the caller's info unchanged.
    RunInfo parsed;
    std::istringstream in(text);
    std::string key;
    bool any = false;
    while (in >> key) {
        if (key == "date") {
            in >> parsed.date;
        } else if (key == "seconds") {
            in >> parsed.seconds;
        } else if (key == "stations") {
            in >> parsed.stations;
        } else if (key == "played") {
            in >> parsed.played;
        } else if (key == "cut_off") {
            in >> parsed.cutOff;
        } else if (key == "mix_from") {
            in >> parsed.mixFrom;
        } else if (key == "accuracy") {
            in >> parsed.accuracy;
            parsed.copied = true;
        } else {
            // An unknown key is skipped with the rest of its line, so a run.txt with additional
            // lines still reads.
            std::string rest;
            std::getline(in, rest);
            continue;
        }
        // Fails on a missing or malformed value, such as "seconds abc". Reaching the end of the
        // text right after a good value sets only eof, which does not count as failure here.
        if (!in) return 0;
        any = true;
    }
    if (!any || parsed.date.empty()) return 0;
    info = parsed;
    return 1;
}

CRunStore::CRunStore(std::string folder, size_t maxRuns, std::uint64_t maxBytes)
    : m_folder(std::move(folder)), m_nMaxRuns(maxRuns), m_nMaxBytes(maxBytes) {}

std::string CRunStore::DefaultFolder() { return UserDataPath("runs"); }

int CRunStore::Keep(const std::string& stamp, const std::vector<RunFile>& files, std::string& path,
                    std::string& error) {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        error = m_folder + ": " + ec.message();
        return 0;
    }
    std::string name = kPrefix + stamp;
    for (int n = 2; fs::exists(fs::path(m_folder) / name, ec); ++n)
        name = kPrefix + stamp + "-" + std::to_string(n);
    path = (fs::path(m_folder) / name).string();
    std::vector<RunFile> marked = files;
    marked.push_back({kMarker, kMarkerText});
    const int written = WriteRunFolder(path, marked, error);
    // Runs even when some file failed to write; the path is passed so that the new folder is
    // spared.
    Prune(path);
    return written;
}

void CRunStore::Prune(const std::string& keep) {
    std::vector<fs::path> runs = RunFolders(m_folder);
    runs.erase(
        std::remove_if(runs.begin(), runs.end(), [](const fs::path& p) { return !IsKeptByUs(p); }),
        runs.end());
    std::uint64_t total = 0;
    std::vector<std::uint64_t> sizes;
    for (const fs::path& p : runs) {
        sizes.push_back(FolderBytes(p));
        total += sizes.back();
    }
    // Goes from the oldest on and stops once both limits hold. With 12 runs, a limit of 10 and few
    // bytes, left is 12, then 11, and two are removed; at i = 2 it is 10 and the loop ends.
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t left = runs.size() - i;
        if (left <= m_nMaxRuns && total <= m_nMaxBytes) break;
        if (runs[i] == fs::path(keep)) continue;
        std::error_code ec;
        fs::remove_all(runs[i], ec);
        // A folder that could not be removed stays in the total, so the byte limit goes on to the
        // next oldest.
        if (!ec) total -= sizes[i];
    }
}

std::vector<KeptRun> CRunStore::List() const {
    std::vector<KeptRun> out;
    for (const fs::path& p : RunFolders(m_folder)) {
        KeptRun run;
        run.folder = p.string();
        run.bytes = FolderBytes(p);
        std::string text, error;
        if (ReadUserFile((p / "run.txt").string(), UserFileKind::Settings, text, error) !=
                UserFileStatus::Read ||
            !ParseRunInfo(text, run.info))
            run.info.date = DateOfName(p.filename());
        out.push_back(std::move(run));
    }
    std::reverse(out.begin(), out.end());
    return out;
}
