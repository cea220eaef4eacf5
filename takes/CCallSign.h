// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One call sign: as written ("DL2ABC/P"), the name of its call file (letters
// and digits only, "DL2ABCP"), and how a caller says it in the phonetic
// alphabet ("Delta Lima Two Alpha Bravo Charlie portable").

#include <string>

// Why a text is no call sign: the reason, with %1 standing for the call as
// read, so that a window can say it in its own language.
struct CallSignProblem {
    const char* reason = "";
    std::string call;
    // The reason with the call in it.
    std::string Text() const;
};

class CCallSign {
public:
    // The longest call sign taken, slashes included.
    static constexpr std::size_t kMaxLength = 20;

    // Reads one call sign, in either case, surrounding blanks ignored. 1 on
    // success; 0 with error set (out untouched) when it is no call sign or
    // cannot name a file.
    static int Parse(const std::string& text, CCallSign& out, std::string& error);
    static int Parse(const std::string& text, CCallSign& out, CallSignProblem& problem);

    const std::string& Call() const { return m_strCall; }
    const std::string& FileStem() const { return m_strStem; }
    std::string FileName() const { return m_strStem + ".WAV"; }
    std::string Spoken() const;

private:
    std::string m_strCall;
    std::string m_strStem;
};
