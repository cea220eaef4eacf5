/*
 * Gathers the calls and the faulty lines of a text file in local lists during one pass, and hands
 * over either the calls or the errors. The caller's list is replaced only at the very end, so one
 * bad line among hundreds is enough to refuse the file.
 */
#include "tools/voxhive-calls/CCallListReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

int CCallListReader::Read(const std::string& path, std::vector<CCallSign>& calls,
                          std::vector<std::string>& errors) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only at the first read, so it is
    // caught here with a clear message.
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back("Cannot read the call list " + path + ": it is a folder");
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back("Cannot read the call list " + path + ": " + std::strerror(errno));
        return 0;
    }
    std::vector<CCallSign> found;
    std::vector<std::string> bad;
    std::set<std::string> stems;
    std::string line;
    int nLine = 0;
    while (std::getline(in, line)) {
        ++nLine;
        if (nLine == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        CCallSign call;
        std::string error;
        if (!CCallSign::Parse(line, call, error)) {
            bad.push_back(path + ":" + std::to_string(nLine) + ": " + error);
            continue;
        }
        if (stems.insert(call.FileStem()).second) found.push_back(call);
    }
    // The loop ends alike at the end of the file and on a read error; only bad() tells them apart.
    if (in.bad()) {
        errors.push_back("Cannot read the call list " + path + ": " + std::strerror(errno));
        return 0;
    }
    if (!bad.empty()) {
        errors.insert(errors.end(), bad.begin(), bad.end());
        return 0;
    }
    if (found.empty()) {
        errors.push_back("The call list " + path + " holds no call sign");
        return 0;
    }
    calls = std::move(found);
    return 1;
}
