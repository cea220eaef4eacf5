// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the contest's own text files. The first byte picks
// the reader, the rest is the file: the contest script (its actions in time
// order, a refusal short and free of control characters whatever the line)
// and the voice table beside the calls (every row kept has names that are
// data: voices that are no path, calls that cannot split a row) and the
// contest window's settings lines (each problem short and escaped). Never a
// crash, a hang or a read outside a buffer.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "contest/ContestScript.h"
#include "contest/VoiceTable.h"
#include "platform/OutsideName.h"
#include "platform/SettingsLines.h"

namespace {

void Script(const std::string& text) {
    std::istringstream in(text);
    std::vector<TimedAction> actions;
    std::string error;
    if (ParseContestScript(in, actions, error)) {
        for (std::size_t i = 1; i < actions.size(); ++i)
            if (actions[i].atSample < actions[i - 1].atSample) std::abort();
        return;
    }
    if (error.size() > 200 || HasControlCharacter(error)) std::abort();
}

void Table(const std::string& text) {
    for (const auto& [file, row] : ParseVoiceTable(text)) {
        if (!IsVoiceNameText(row.voice.name)) std::abort();
        if (HasControlCharacter(file) || HasControlCharacter(row.call)) std::abort();
        const std::string call = CallOfFile(file, {{file, row}});
        for (char c : call)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/')) std::abort();
    }
}

void Settings(const std::string& text) {
    std::vector<std::string> problems;
    for (const SettingsLine& line : ReadSettingsLines(text, problems)) {
        if (line.key.empty() || line.key.find('=') != std::string::npos) std::abort();
        int n = 0;
        if (SettingsNumber(line.value, -41, 240, n) && (n < -41 || n > 240)) std::abort();
        problems.push_back(SettingsLineProblem(line, "checked"));
    }
    for (const std::string& p : problems)
        if (p.size() > 300 || HasControlCharacter(p)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            Script(text);
            break;
        case 1:
            Table(text);
            break;
        default:
            Settings(text);
    }
    return 0;
}
