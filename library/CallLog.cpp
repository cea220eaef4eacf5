// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/CPileupEngine.h"

void CPileupEngine::LogCall(char* name) {
    if (!m_bLog) return;
    const size_t length = std::strlen(name);
    if (length >= 4) name[length - 4] = '\0';
    // "C"-locale upper-casing: only a to z change.
    for (char* p = name; *p; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
    ++m_nLogCount;
    // Room for any number and a call name of up to 127 characters less its
    // extension, so a line is never cut.
    char line[128 + 16];
    std::snprintf(line, sizeof line, "%6d  %s", m_nLogCount, name);

    AddLogLine(line, m_nRunId.load());
}
