// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run's record as a file of its own (record.tsv in a saved or kept run), so
// a run reviewed after the program closed can still have its calls made
// again alone; and the saved mix read back.

#include <cstdint>
#include <string>
#include <vector>

#include "review/CRunRecord.h"

// Tab-separated: a header line, the setup, then a line per sound. Numbers
// are written so that they read back exactly.
std::string RecordText(const CRunRecord& run);
// 1 with run filled; 0 with the reason (and run as it was) when the text is
// not such a record.
int ParseRecord(const std::string& text, CRunRecord& run, std::string& error);

// The samples of a 16-bit mono PCM WAVE file as WaveBytes writes it; 0 with
// the reason when it is not one.
int ReadMixFile(const std::string& path, std::vector<std::int16_t>& samples, std::string& error);
