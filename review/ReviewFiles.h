// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a reviewed run: each sound as its own WAVE file with a table of
// them (stems.tsv), and a saved run's folder. Every file is written beside its
// place and renamed over it, so none is ever left half written.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "review/CRunRecord.h"

class CSoundRegenerator;

// A 16-bit mono PCM RIFF WAVE file at 11025 samples per second, as bytes.
std::string WaveBytes(const std::int16_t* samples, size_t count);

// The table of the run's sounds: number, name, start (the output sample, in
// the written mix, of its first sample: firstSample is where the mix's first
// written sample lies in the run's output), samples, offset_hz, drift, fading.
std::string StemsTable(const CRunRecord& run, std::int64_t firstSample);
// NNNN-NAME.WAV: the number in four digits, the name as the log shows it.
std::string StemFileName(const ReviewedSound& sound);

// Writes every sound of the run, made again, as its own file into folder
// (which must exist), then stems.tsv. 1 on success; else 0 with what failed.
int WriteStems(const CRunRecord& run, CSoundRegenerator& regenerator, const std::string& folder,
               std::int64_t firstSample, std::string& error);

// A saved run: its files by name and contents, written one by one, each
// atomically. Returns 1 when all were written; else 0 with every failure.
struct RunFile {
    std::string strName;
    std::string strBytes;
};
int WriteRunFolder(const std::string& folder, const std::vector<RunFile>& files,
                   std::string& error);
