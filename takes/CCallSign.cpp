// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CCallSign.h"

#include "speech/SpokenText.h"

namespace {

// Checks and normalises a call sign, and derives its file stem in the same pass. The text is
// trimmed, put in upper case and tested for its characters, slash positions, content and length,
// in that order, and the first failing test supplies the error. The spoken form is not stored but
// made from the checked call on request.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int CCallSign::Parse(const std::string& text, CCallSign& out, std::string& error) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string call = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (call.empty()) {
        error = "empty call sign";
        return 0;
    }
    std::string stem;
    bool bLetter = false;
    bool bDigit = false;
    // c is a reference, so the upper case is written back into call: "dl2abc/p" becomes "DL2ABC/P"
    // with the stem "DL2ABCP".
    for (char& c : call) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsLetter(c)) {
            bLetter = true;
        } else if (IsDigit(c)) {
            bDigit = true;
        } else if (c != '/') {
            // Only letters and digits go into a file name: nothing in a list
            // can reach another folder or a name the call list cannot show.
            error =
                "\"" + call + "\" cannot be a file name (only letters, digits and '/' may occur)";
            return 0;
        }
        if (c != '/') stem += c;
    }
    // Every part must be non-empty. front() and back() need the empty check above.
    if (call.front() == '/' || call.back() == '/' || call.find("//") != std::string::npos) {
        error = "\"" + call + "\" is not a call sign (a '/' must stand between two parts)";
        return 0;
    }
    if (!bLetter || !bDigit) {
        error = "\"" + call + "\" is not a call sign (it needs letters and a digit)";
        return 0;
    }
    if (call.size() > kMaxLength) {
        error = "\"" + call + "\" is too long for a call sign";
        return 0;
    }
    // Written only after all tests, so a failed parse leaves out as it was.
    out.m_strCall = call;
    out.m_strStem = stem;
    return 1;
}

std::string CCallSign::Spoken() const { return SpellCallSign(m_strCall); }
