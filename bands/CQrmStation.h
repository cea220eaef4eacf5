// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A second station running nearby (QRM): it calls CQ and works its own
// callers (whom the operator does not hear), in a voice and with a call of
// its own, 200 to 800 Hz off and 6 to 20 dB under the callers, through the
// same station path as they (band-pass and shifter on a clock of its own).
// It never answers the operator. What it says is spoken once, beforehand;
// each run lays out its transmissions with pauses drawn from its own
// generator and plays them round.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQrmStation {
public:
    // Text in (calls spelled, numbers as words), 11025 Hz samples out; false
    // when nothing could be said.
    using Speaker =
        std::function<bool(const std::string& text, std::vector<std::int16_t>& samples)>;

    static constexpr int kQsos = 8;
    static constexpr double kLeastOffsetHz = 200;
    static constexpr double kMostOffsetHz = 800;
    static constexpr double kLeastBelowDb = 6;
    static constexpr double kMostBelowDb = 20;
    // Callers' share of the mix is full scale over the divisor; the station
    // sits below a caller of that level.
    static constexpr int kMaxProgramSeconds = 120;

    // call: its own; callers: those it works, taken round.
    CQrmStation(const std::string& call, const std::vector<std::string>& callers,
                const Speaker& speak);
    ~CQrmStation();
    CQrmStation(const CQrmStation&) = delete;
    CQrmStation& operator=(const CQrmStation&) = delete;

    // Every transmission could be said.
    int IsReady() const { return m_bReady; }
    const std::string& Call() const { return m_call; }
    // What it says, in order: "CQ", "K1ABC 59 001", "TU".
    const std::vector<std::string>& Texts() const { return m_texts; }

    // A new run: offset, level and pauses drawn from seed; the transmissions
    // laid out through the station path. Allocates; not on a sound thread.
    void Start(std::uint64_t seed, int divisor);
    // Adds its next n samples into a block, clipped to 16 bits.
    void AddTo(std::int16_t* block, int n);

    double OffsetHz() const { return m_dOffset; }
    double LevelDb() const { return m_dLevelDb; }
    // The laid-out transmissions at level 1 (before the mix's divisor).
    const std::vector<std::int16_t>& Program() const { return m_program; }

private:
    std::string m_call;
    std::vector<std::string> m_texts;
    std::vector<std::vector<std::int16_t>> m_spoken;  // by text
    bool m_bReady = false;
    double m_dOffset = 0;
    double m_dLevelDb = -10;
    double m_dScale = 0;
    std::vector<std::int16_t> m_program;
    size_t m_nPos = 0;
};
