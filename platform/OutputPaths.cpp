// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OutputPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/ShownText.h"
#include "platform/UserFile.h"

namespace {

namespace fs = std::filesystem;

// The same file whether it exists yet or not: by its device and inode when it
// does, else by its absolute path with the links of its folder resolved.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    // Filled in for an existing file too, but compared only when neither file exists.
    std::string path;

    // Two hard links to one file are equal through their inode although their paths differ. A file
    // that exists never equals one that does not.
    bool operator==(const FileIdentity& o) const {
        if (exists && o.exists) return device == o.device && inode == o.inode;
        return !exists && !o.exists && path == o.path;
    }
};

FileIdentity IdentityOf(const std::string& target) {
    FileIdentity id;
    struct stat info {};
    // stat follows symbolic links, so a link to an existing file gets that file's identity.
    if (::stat(target.c_str(), &info) == 0) {
        id.exists = true;
        id.device = info.st_dev;
        id.inode = info.st_ino;
    }
    std::error_code ec;
    // Resolves the part of the path that exists and tidies the rest: if /tmp/l links to /data, a
    // missing /tmp/l/a.wav becomes /data/a.wav, equal to the same file named directly.
    id.path = fs::weakly_canonical(fs::absolute(target, ec), ec).string();
    return id;
}

std::string Shown(const std::string& path) { return ShownText(path, 200); }

// Returns the first reason the output cannot be written, or an empty string; it creates and
// changes nothing. Messages quote the path as the user gave it, not the link's target.
std::string CheckOne(const std::string& output) {
    if (output.empty()) return "an output path is empty";
    const std::string target = FollowLinks(output);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Shown(output) + ": it is a folder; give a file's path";
        if (S_ISFIFO(info.st_mode))
            return Shown(output) + ": it is a named pipe; an output is written to a file";
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return Shown(output) + ": it is a device; an output is written to a file";
        if (!S_ISREG(info.st_mode)) return Shown(output) + ": it is not a regular file";
    } else if (errno != ENOENT) {
        // A missing file is fine, since the run will make it; other errors, such as a folder that
        // may not be searched, are reported. A missing folder also gives ENOENT and is caught by
        // the folder check below.
        return Shown(output) + ": " + std::strerror(errno);
    }
    fs::path folder = fs::path(target).parent_path();
    // A bare name such as "a.wav" has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0)
        return Shown(output) + ": its folder " + Shown(folder.string()) + ": " +
               std::strerror(errno);
    if (!S_ISDIR(dir.st_mode))
        return Shown(output) + ": " + Shown(folder.string()) + " is not a folder";
    // The file is written beside its place and renamed over it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return Shown(output) + ": its folder cannot be written (" + std::strerror(errno) + ")";
    return "";
}

}  // namespace

// Stops at the first problem, in the order the outputs are given; an empty string means that all
// of them passed.
std::string CheckOutputPaths(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& inputs) {
    std::vector<FileIdentity> seen;
    for (const std::string& output : outputs) {
        const std::string why = CheckOne(output);
        if (!why.empty()) return why;
        // Taken from the same target that CheckOne examined, so the checks and the comparisons
        // concern one file.
        const FileIdentity id = IdentityOf(FollowLinks(output));
        for (const FileIdentity& before : seen)
            if (before == id) return Shown(output) + ": given for two outputs";
        for (const std::string& input : inputs) {
            if (!input.empty() && IdentityOf(input) == id)
                return Shown(output) + ": it is an input of this run (" + Shown(input) + ")";
        }
        // Added after the comparisons, so an output meets only those before it and never itself.
        seen.push_back(id);
    }
    return "";
}
