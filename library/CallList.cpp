// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/CallList.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "dsp/Random.h"
#include "engine/CPileupEngine.h"
#include "library/CPositionTree.h"
#include "platform/DirList.h"
#include "startup/CCallFolderRule.h"

char g_szNextCall[kMaxCallName];

namespace {
// n times: take a name from place i, put it back before place j. Both draws
// map onto their range so that the top comes only on the generator's maximum;
// the order of play depends on exactly these draws. The places are kept in a
// tree so that a large folder costs n log n, not n squared.
void ReorderCalls(std::vector<std::string>& calls) {
    const int n = static_cast<int>(calls.size());
    CPositionTree order(n);
    for (int step = 0; step < n; ++step) {
        const int i = RandomInRange(0, n - 1);
        const int name = order.RemoveAt(i);
        const int j = RandomInRange(0, n - 2);
        order.InsertBefore(j < 0 ? order.Count() : j, name);
    }
    std::vector<std::string> reordered;
    reordered.reserve(calls.size());
    for (int name : order.Items()) reordered.push_back(std::move(calls[name]));
    calls = std::move(reordered);
}
}  // namespace

int GetProgramFolder(char* out) {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // A full buffer may be a cut path.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return 0;
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash) return 0;
    const size_t folderLength = static_cast<size_t>(slash - path) + 1;
    if (folderLength >= kMaxPath) return 0;
    std::memcpy(out, path, folderLength);
    out[folderLength] = '\0';
    return 1;
}

int BuildCallPattern(char* out) {
    static const char kWildcard[] = "*.wav";
    const std::string folder = CCallFolderRule::ForThisProgram().Folder();
    if (folder.empty()) return 0;
    const size_t length = folder.size();
    if (length + sizeof kWildcard > kMaxPath) return 0;
    std::memcpy(out, folder.data(), length);
    std::memcpy(out + length, kWildcard, sizeof kWildcard);
    return 1;
}

int CPileupEngine::ShuffleCallList() {
    m_listCalls.clear();
    for (std::string& name : ListMatchingFiles(m_szCallPattern, kMaxCallName)) {
        m_listCalls.push_back(std::move(name));
    }
    if (m_listCalls.empty()) return 0;
    ReorderCalls(m_listCalls);
    return 1;
}

char* CPileupEngine::NextCallFile() {
    const int n = static_cast<int>(m_listCalls.size());
    if (m_bNoMoreCalls) return nullptr;
    if (m_nNextCall >= n) {
        if (!m_bLoop) return nullptr;
        m_nNextCall = 0;
        if (n > 0) ReorderCalls(m_listCalls);
    }
    const int k = m_nNextCall;
    // An empty list (no shuffle before the run) has no name to give, Loop or not.
    if (k < 0 || k >= n) return nullptr;
    m_nNextCall = k + 1;
    const std::string& name = m_listCalls[k];
    const size_t length = name.size() < kMaxCallName ? name.size() : kMaxCallName - 1;
    std::memcpy(g_szNextCall, name.data(), length);
    g_szNextCall[length] = '\0';
    return g_szNextCall;
}
