// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings file of "KEY=VALUE" lines as the windows keep them: blank lines
// and "#" comments skipped, a UTF-8 BOM before the first line accepted, and
// every line that is none of these told, by its number, escaped and cut, so
// a damaged file is said rather than quietly read as defaults.

#include <string>
#include <vector>

struct SettingsLine {
    int number = 0;  // from 1
    std::string key;
    std::string value;
};

// The settings lines of text; what is wrong with others added to problems
// ("line N: why").
std::vector<SettingsLine> ReadSettingsLines(const std::string& text,
                                            std::vector<std::string>& problems);

// "line N: \"KEY\" is no setting" and the like, for a caller that finds a
// line's key or value wrong.
std::string SettingsLineProblem(const SettingsLine& line, const std::string& why);

// A whole number in [low, high], as a setting's value; false otherwise
// (also for a sign alone, other characters or an overlong number).
bool SettingsNumber(const std::string& value, int low, int high, int& number);
