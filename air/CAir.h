// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The air of a band: what each transmitter sends (its sound, its span, at
// its strength, on its frequency), and every transmission said on it, the
// operator's too, as a log. Whether a station heard a message and whether
// it was covered by another signal are questions asked of the air. The ends
// of transmissions are its events: each one ended is told to the listener,
// in the transmitters' order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/ISampleEvents.h"

struct AirTransmission {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string who;
    std::string text;   // what is said, as the log writes it
    std::string voice;  // who spoke it
    double frequencyHz = 0;
    // The sender's strength, dB to the loudest station (0 and below); 0 when
    // not told.
    double strengthDb = 0;
};

class CAir : public ISampleEvents {
public:
    // Transmitters this far apart hear each other, and cover each other.
    static constexpr double kEarshotHz = 3000;

    // Told of each transmission that has ended, by its transmitter.
    void OnEnd(std::function<void(int id)> ended) { m_ended = std::move(ended); }

    // A new transmitter on frequencyHz; its id, counted from 0.
    int Join(double frequencyHz);
    int Transmitters() const { return static_cast<int>(m_tx.size()); }
    // Whether the transmitter listens on its frequency (a station off the
    // band covers nobody).
    void Tune(int id, bool onFrequency) { At(id).tuned = onFrequency; }
    // The transmitter moves; its next transmission goes out there.
    void SetFrequency(int id, double frequencyHz) { At(id).frequencyHz = frequencyHz; }
    double Frequency(int id) const { return At(id).frequencyHz; }

    // Room for id's next transmission of n samples, written before Send.
    std::int16_t* Room(int id, std::size_t n);
    // id sends the n samples of its room from start, heard at level (a
    // gain); the log gets it.
    void Send(int id, std::int64_t start, std::size_t n, double level, AirTransmission logged);
    // A transmission on the log alone: the operator's, heard in his monitor.
    void Log(AirTransmission logged) { m_log.push_back(std::move(logged)); }
    // The transmission of who that began at start ends at end instead.
    void Cut(const std::string& who, std::int64_t start, std::int64_t end);
    // Nothing on the log goes past end.
    void CutAll(std::int64_t end);
    const std::vector<AirTransmission>& Logged() const { return m_log; }

    bool On(int id) const { return At(id).on; }
    // While id is on: its transmission's first sample and level, and its
    // sound from sample now on.
    std::int64_t Start(int id) const { return At(id).start; }
    double Level(int id) const { return At(id).level; }
    const std::int16_t* Sound(int id, std::int64_t now) const {
        return m_buffers[static_cast<std::size_t>(At(id).buffer)].data() + (now - At(id).start);
    }
    // When id's last transmission ended (-1: none yet).
    std::int64_t LastEnd(int id) const { return At(id).lastEnd; }
    // id heard a message that began at since: it was not sending then.
    bool Heard(int id, std::int64_t since) const { return !On(id) && LastEnd(id) <= since; }
    // Another transmitter in id's earshot was on the air after since.
    bool Covered(int id, std::int64_t since) const;
    // What is on the air within kEarshotHz of frequencyHz, from sample now,
    // added to mix's n samples.
    void AddTo(double* mix, std::int64_t now, std::size_t n, double frequencyHz) const;

    bool RunDue(std::int64_t now) override;
    std::int64_t NextAfter(std::int64_t now) const override;

private:
    struct Transmitter {
        double frequencyHz = 0;
        bool tuned = false;
        bool on = false;
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t lastEnd = -1;
        double level = 1;
        int buffer = -1;  // into m_buffers while on, else the next Send's
    };

    Transmitter& At(int id) { return m_tx[static_cast<std::size_t>(id)]; }
    const Transmitter& At(int id) const { return m_tx[static_cast<std::size_t>(id)]; }
    static bool InEarshot(double a, double b) { return a - b <= kEarshotHz && b - a <= kEarshotHz; }

    std::vector<Transmitter> m_tx;
    // Sound buffers, reused: each keeps the room of its longest transmission.
    std::vector<std::vector<std::int16_t>> m_buffers;
    std::vector<int> m_freeBuffers;
    std::vector<AirTransmission> m_log;
    std::function<void(int)> m_ended;
};
