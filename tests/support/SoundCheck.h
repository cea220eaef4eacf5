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

inline bool HavePrivatePulseServer() { return std::getenv("PULSE_SERVER") != nullptr; }

// For its lifetime, SDL finds no sound server: PulseAudio is the only driver
// tried and its server does not exist. The environment is restored however the
// test ends.
class CUnreachableSoundServer {
public:
    CUnreachableSoundServer() {
        Set("PULSE_SERVER", "unix:/nonexistent/voxhive/native", m_server);
        Set("SDL_AUDIODRIVER", "pulseaudio", m_driver);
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
