// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the readers of the user's text files. The first byte
// picks the reader, the rest is the file: the copy history (read from disk
// as the program does, each record written again must read back the same),
// the receiver settings (settings read must come back from their own text)
// and the call list. Text shown from any of them must hold no control
// character. Never a crash, a hang or a read outside a buffer.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ShownText.h"
#include "receiver/ReceiverSettings.h"
#include "takes/CCallListParser.h"
#include "training/CCopyHistory.h"

namespace {
std::string g_path;

void AtExit() {
    if (!g_path.empty()) unlink(g_path.c_str());
}

void CheckShown(const std::string& text) {
    for (unsigned char c : ShownText(text, 300)) {
        if (c < 0x20 || c == 0x7F) std::abort();
    }
}

void History(const std::string& text) {
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    if (!CCopyHistory(g_path).Load(records, warnings) || warnings.size() > 1) std::abort();
    for (const CopyHistoryRecord& r : records) {
        const std::string line = CCopyHistory::RecordLine(r);
        CopyHistoryRecord again;
        if (!CCopyHistory::ParseRecord(line, again) || CCopyHistory::RecordLine(again) != line)
            std::abort();
    }
    for (const std::string& w : warnings) CheckShown(w);
}

void Settings(const std::string& text) {
    ReceiverSettings settings;
    std::string error;
    if (ParseReceiverSettings(text, settings, error)) {
        ReceiverSettings again;
        if (!ParseReceiverSettings(FormatReceiverSettings(settings), again, error) ||
            !(again == settings))
            std::abort();
    } else {
        CheckShown(error);
    }
}

void CallList(const std::string& text) {
    std::vector<CCallSign> calls;
    std::vector<std::string> bad;
    CCallListParser::Parse(text, "list", calls, bad);
    for (const std::string& line : bad) CheckShown(line);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_path = std::string(folder) + "/voxhive-text-fuzz-" + std::to_string(getpid());
    std::atexit(AtExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            History(text);
            break;
        case 1:
            Settings(text);
            break;
        default:
            CallList(text);
    }
    return 0;
}
