// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of call signs as the sample-call tool and the list recorder read it:
// one call a line, lines starting with '#' are comments (the layout of a Super
// Check Partial file such as MASTER.SCP), blank lines are skipped.

#include <string>
#include <vector>

#include "takes/CCallSign.h"

// A line of a list that is no call sign: "SOURCE:LINE" and why.
struct BadCallLine {
    std::string where;
    CallSignProblem problem;
};

class CCallListParser {
public:
    // The calls of text in their order, each file name once (a later line
    // naming the same file, such as DL2ABC/P after DL2ABCP, is dropped). Each
    // line that is no call sign adds "SOURCE:LINE: why" to badLines; the good
    // lines around it are kept.
    static void Parse(const std::string& text, const std::string& source,
                      std::vector<CCallSign>& calls, std::vector<std::string>& badLines);
    static void Parse(const std::string& text, const std::string& source,
                      std::vector<CCallSign>& calls, std::vector<BadCallLine>& badLines);

    // Reads and parses the file at path. 0 with error set when the file cannot
    // be read or is a folder; 1 otherwise, also when it holds no call at all.
    static int ReadFile(const std::string& path, std::vector<CCallSign>& calls,
                        std::vector<std::string>& badLines, std::string& error);
    static int ReadFile(const std::string& path, std::vector<CCallSign>& calls,
                        std::vector<BadCallLine>& badLines, std::string& error);
};
