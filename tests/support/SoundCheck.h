// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound checks against the private PulseAudio server (scripts/pulse-start.sh):
// record its null sink's monitor with parec and measure what was heard.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/WaveOut.h"

inline bool HavePrivatePulseServer() { return std::getenv("PULSE_SERVER") != nullptr; }

// For its lifetime, SDL finds no sound server: PulseAudio's server does not
// exist, and unless every driver is wanted, PulseAudio is the only driver
// tried. The environment is restored however the test ends.
class CUnreachableSoundServer {
public:
    explicit CUnreachableSoundServer(bool everyDriver = false) {
        // A device kept open from an earlier run would still reach the server.
        CloseIdleSdlWaveOut();
        Set("PULSE_SERVER", "unix:/nonexistent/voxhive/native", m_server);
        if (everyDriver) {
            Unset("SDL_AUDIODRIVER", m_driver);
        } else {
            Set("SDL_AUDIODRIVER", "pulseaudio", m_driver);
        }
    }
    ~CUnreachableSoundServer() {
        Restore("PULSE_SERVER", m_server);
        Restore("SDL_AUDIODRIVER", m_driver);
    }
    CUnreachableSoundServer(const CUnreachableSoundServer&) = delete;
    CUnreachableSoundServer& operator=(const CUnreachableSoundServer&) = delete;

private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static void Set(const char* name, const char* value, Saved& saved) {
        const char* old = std::getenv(name);
        saved.set = old != nullptr;
        if (old) saved.value = old;
        setenv(name, value, 1);
    }
    static void Unset(const char* name, Saved& saved) {
        const char* old = std::getenv(name);
        saved.set = old != nullptr;
        if (old) saved.value = old;
        unsetenv(name);
    }
    static void Restore(const char* name, const Saved& saved) {
        if (saved.set) {
            setenv(name, saved.value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    Saved m_server;
    Saved m_driver;
};

#ifdef VOXHIVE_SOURCE_DIR
// A PulseAudio server of the test's own (scripts/pulse-start.sh), which the
// test may kill; for its lifetime PULSE_SERVER names it.
class COwnPulseServer {
public:
    COwnPulseServer() {
        m_dir = m_temp.path() + "/pulse";
        QProcess start;
        start.start("bash", {QStringLiteral(VOXHIVE_SOURCE_DIR "/scripts/pulse-start.sh"), m_dir});
        if (!start.waitForFinished(15000) || start.exitCode() != 0) return;
        for (const QString& line : QString::fromUtf8(start.readAllStandardOutput()).split('\n')) {
            const QString prefix = QStringLiteral("export PULSE_SERVER=");
            if (line.startsWith(prefix)) m_address = line.mid(prefix.size()).toStdString();
        }
        if (m_address.empty()) return;
        const char* old = std::getenv("PULSE_SERVER");
        m_bHadServer = old != nullptr;
        if (old) m_oldServer = old;
        setenv("PULSE_SERVER", m_address.c_str(), 1);
    }
    ~COwnPulseServer() {
        Kill();
        if (m_address.empty()) return;
        if (m_bHadServer) {
            setenv("PULSE_SERVER", m_oldServer.c_str(), 1);
        } else {
            unsetenv("PULSE_SERVER");
        }
    }
    COwnPulseServer(const COwnPulseServer&) = delete;
    COwnPulseServer& operator=(const COwnPulseServer&) = delete;

    bool IsUp() const { return !m_address.empty(); }
    void Kill() {
        if (m_address.empty() || m_bKilled) return;
        m_bKilled = true;
        QProcess::execute("bash",
                          {QStringLiteral(VOXHIVE_SOURCE_DIR "/scripts/pulse-stop.sh"), m_dir});
    }

private:
    QTemporaryDir m_temp;
    QString m_dir;
    std::string m_address;
    std::string m_oldServer;
    bool m_bHadServer = false;
    bool m_bKilled = false;
};
#endif

// Records the null sink's monitor, 16-bit mono at the given rate.
class CMonitorRecording {
public:
    explicit CMonitorRecording(int rate = 11025) : m_nRate(rate) {}
    ~CMonitorRecording() { Stop(); }

    bool Start() {
        m_path = m_dir.filePath("monitor.raw");
        m_process.setStandardOutputFile(m_path);
        m_process.start("parec",
                        {"--device=voxhive_null.monitor", "--rate=" + QString::number(m_nRate),
                         "--channels=1", "--format=s16le", "--raw", "--latency-msec=10"});
        if (!m_process.waitForStarted(5000)) return false;
        // Wait until audio flows, then date the recording's first sample.
        QElapsedTimer timer;
        timer.start();
        while (QFile(m_path).size() < 2 * m_nRate / 10) {
            if (timer.elapsed() > 5000) return false;
            m_process.waitForFinished(5);
        }
        m_clock.start();
        m_nStartBytes = QFile(m_path).size();
        return true;
    }

    // Seconds of recording before the moment Start returned.
    double LeadSeconds() const { return static_cast<double>(m_nStartBytes) / (2.0 * m_nRate); }
    // Seconds since Start returned.
    double Elapsed() const { return m_clock.elapsed() / 1000.0; }

    std::vector<std::int16_t> Stop() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(3000);
        }
        QFile file(m_path);
        std::vector<std::int16_t> samples;
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            samples.resize(bytes.size() / 2);
            std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        }
        return samples;
    }

private:
    int m_nRate;
    QTemporaryDir m_dir;
    QString m_path;
    QProcess m_process;
    QElapsedTimer m_clock;
    qint64 m_nStartBytes = 0;
};

// Index of the first sample whose magnitude exceeds threshold, or -1.
inline long FirstLoudSample(const std::vector<std::int16_t>& s, int threshold, size_t from = 0) {
    for (size_t i = from; i < s.size(); ++i) {
        if (std::abs(s[i]) > threshold) return static_cast<long>(i);
    }
    return -1;
}

// Frequency from the rising zero crossings of s[from, from + count).
inline double ZeroCrossingFrequency(const std::vector<std::int16_t>& s, size_t from, size_t count,
                                    int rate) {
    long first = -1, last = -1, crossings = 0;
    for (size_t i = from + 1; i < from + count && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            // Interpolate the crossing between the two samples.
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return static_cast<double>(crossings - 1) * rate / static_cast<double>(last - first);
}

// RMS of s[from, from + count).
inline double Rms(const std::vector<std::int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < from + count && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// Breaks in a steady tone of about `frequency` Hz within s[from, to): a run of
// rising zero crossings whose spacing is off the tone's period by more than
// 1.5 samples (a dropout, a skip or a click) counts once.
inline int CountBrokenPeriods(const std::vector<std::int16_t>& s, size_t from, size_t to, int rate,
                              double frequency) {
    const double period = rate / frequency;
    if (to > s.size()) to = s.size();
    long last = -1;
    int breaks = 0;
    bool inBreak = false;
    for (size_t i = from + 1; i < to; ++i) {
        if (!(s[i - 1] < 0 && s[i] >= 0)) continue;
        const long at = static_cast<long>(i);
        if (last >= 0) {
            const bool off = std::abs((at - last) - period) > 1.5;
            if (off && !inBreak) ++breaks;
            inBreak = off;
        }
        last = at;
    }
    // Silence to the end is a break too.
    if (last >= 0 && static_cast<double>(to - last) > period + 1.5 && !inBreak) ++breaks;
    if (last < 0 && to > from) ++breaks;
    return breaks;
}

// Dropouts in a sound that is never silent (a pileup with noise): runs of at
// least minRun samples of exact silence within s[from, to), as a sound server
// plays when its stream runs dry.
inline int CountDropouts(const std::vector<std::int16_t>& s, size_t from, size_t to,
                         size_t minRun = 16) {
    if (to > s.size()) to = s.size();
    int dropouts = 0;
    size_t run = 0;
    for (size_t i = from; i < to; ++i) {
        run = s[i] == 0 ? run + 1 : 0;
        if (run == minRun) ++dropouts;
    }
    return dropouts;
}
