// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way to read a file from the user's folders. The file is opened
// without waiting (a named pipe with no writer cannot hold the caller), must
// be a regular file once links are followed (not a folder, a pipe or a
// device), is refused before a byte is read when it is larger than its kind
// may be, and is read with that bound, so a file that grows while it is read
// cannot run away either. Every failure names the file and says why.

#include <cstdint>
#include <string>

enum class UserFileKind {
    Settings,
    CallList,
    History,
    ScoreInput,
    Script,
    VoiceTable,
    RunRecord,
    RunMix
};

// The most bytes a file of the kind may hold: 64 KB, 1 MB, 64 MB, 64 MB;
// a contest script and a voice table 4 MB, a kept run's record 64 MB and
// its mix 128 MB.
std::uint64_t UserFileLimit(UserFileKind kind);
// "settings file", "call list", ... for messages.
const char* UserFileKindName(UserFileKind kind);

enum class UserFileStatus { Read, Missing, Failed };

// Read: text holds the whole file. Missing: there is no file at path (a link
// to nothing counts as none). Failed: error holds "PATH: why". text is left
// empty on anything but Read.
UserFileStatus ReadUserFile(const std::string& path, UserFileKind kind, std::string& text,
                            std::string& error);

// Opens path for reading as above, without a size limit (a caller that reads
// only the start of a file bounds its own reads). The descriptor (close-on-
// exec, blocking again) or -1 with error set; missing, when given, tells a
// file that is not there.
int OpenUserFile(const std::string& path, std::uint64_t& size, std::string& error,
                 bool* missing = nullptr);

// "64 KB", "1 MB", "3.5 MB".
std::string ByteSizeText(std::uint64_t bytes);

// The file a path leads to once every link is followed, also when the last
// link names a file that does not exist yet (which realpath cannot tell).
std::string FollowLinks(const std::string& path);
