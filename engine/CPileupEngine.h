// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pileup's run-time state and its engine: the options, the station slots
// with their buffers and events, the loader lock, the producer threads, the
// call list and the log. The main dialog is one (it adds the window, the
// device and the list the log is shown in); the render runs one on its own,
// with no window, so it needs no QApplication.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dsp/CharacterOptions.h"
#include "engine/CRunWatch.h"
#include "engine/StationSlot.h"
#include "platform/CEvent.h"
#include "platform/CMutex.h"
#include "platform/CWinThread.h"
#include "platform/WaveOut.h"

class CProducerSchedule;
class CBandHook;

class CPileupEngine : public CCharacterOptions {
public:
    CPileupEngine();
    ~CPileupEngine() override;
    CPileupEngine(const CPileupEngine&) = delete;
    CPileupEngine& operator=(const CPileupEngine&) = delete;

    // Seeds the draws, takes the slot buffers, finds the call folder and
    // measures the noise level, in the order the draws depend on.
    void PrepareEngine();
    // Gives the slot buffers back once every producer has ended.
    void FreeSlotBuffers();

    void MixBlock(WAVEHDR* header);
    void StartPileup();
    void StopPileup();
    void ShowPileupStopped();
    double MeasureNoiseLevel();
    // Waits for every producer of earlier runs to end; they never wait for the
    // owner's thread, so this cannot deadlock.
    void WaitForProducers();
    // Wakes every producer of the run and forgets its thread entry.
    void ReleaseProducers();
    // The call folder (ending with its separator), from the call pattern.
    std::string CallFolder() const;

    int ShuffleCallList();
    char* NextCallFile();
    void LogCall(char* name);
    // The log of the last run as kept without a window (the dialog shows its
    // lines in its list instead).
    std::vector<std::string> LoggedCalls() const;

    int DriftEnabled() const override { return m_bDrift; }
    int QsbEnabled() const override { return m_bQsb; }

    double m_dNoiseLevel = 20000.0;
    CMutex m_loaderLock;
    CEvent m_events[kSlotCount];
    StationSlot m_slots[kSlotCount];
    int m_playPos[kSlotCount] = {};
    CWinThread* m_threads[kSlotCount] = {};
    int m_nThreads = 0;
    // The call list: file names in play order. Producers touch it only under
    // the loader lock.
    std::vector<std::string> m_listCalls;
    int m_nStations = 4;
    int m_bDrift = 1;
    int m_bLog = 1;
    int m_bLoop = 1;
    int m_bNoise = 0;
    int m_bQsb = 1;
    int m_bSsb = 1;
    int m_bRunning = 0;
    int m_bStreaming = 0;
    std::atomic<int> m_bNoMoreCalls{0};
    int m_nMixDivisor = 0;
    int m_nLogCount = 0;
    int m_nNextCall = 0;
    char m_szCallPattern[260] = {};

    // Every producer thread started and not yet waited for (m_threads is
    // cleared by a stop; these are kept until the thread has ended).
    std::vector<std::unique_ptr<CWinThread>> m_producers;
    // Tells log lines of one run from those of the next.
    std::atomic<int> m_nRunId{0};

    // Set before the engine is prepared (the render tool, tests): a fixed seed
    // in place of the clock, another call folder in place of the program's
    // folder. Empty means the program's own behaviour.
    std::optional<std::uint32_t> m_seedOverride;
    std::string m_callFolderOverride;
    // The render's fixed order of what producers share; none in the program.
    CProducerSchedule* m_pSchedule = nullptr;
    // Band conditions on the calls and the mix; none in the program's own pileup.
    CBandHook* m_pBandHook = nullptr;
    // Asked before a pileup starts: a feature that must not play beside it
    // says why and refuses. Empty lets every start through.
    std::function<bool()> m_pileupStartAllowed;

    // Tells an observer (the copy sheet) each call of a run as it is taken
    // and as it begins to play.
    CRunWatch m_runWatch;

    // The owner of the boxes the run shows (none without a window).
    virtual HWND MessageOwner() { return nullptr; }

protected:
    // What the owner shows of a run; nothing without a window.
    virtual bool PileupMayStart() { return true; }
    virtual void ShowStartPressed() {}
    // Locks the options and empties the shown log; the dialog also reads its
    // controls into the options here.
    virtual void LockOptions() {}
    virtual void ShowStartReleased() {}
    // The output device: nullptr once open and primed, else the failure said.
    // Without one only a run with a schedule can start.
    virtual const char* OpenOutput() { return "Wave form device open failure"; }
    virtual void CloseOutput() {}
    // Called by the producer that took the call, under the loader lock; run
    // tells a late line of a stopped run.
    virtual void AddLogLine(const std::string& line, int run);

private:
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

UINT StationThreadProc(void* param);
UINT NoiseThreadProc(void* param);
