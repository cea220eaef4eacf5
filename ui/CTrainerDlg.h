// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main dialog. It owns every piece of run-time state: the options, the
// station slots with their buffers and events, the loader lock, the producer
// threads, the list controls and the busy flags of the icon buttons. Its member
// functions live in the folder of the subsystem they belong to.

#include <QIcon>
#include <QMenu>
#include <QPoint>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dsp/CharacterOptions.h"
#include "engine/CRunWatch.h"
#include "engine/StationSlot.h"
#include "platform/CComboBox.h"
#include "platform/CDialog.h"
#include "platform/CEvent.h"
#include "platform/CMutex.h"
#include "platform/CWinThread.h"
#include "platform/KeyboardHook.h"
#include "platform/WaveOut.h"
#include "recorder/CRecorderHook.h"
#include "res/Resource.h"
#include "ui/CColorComboBox.h"

constexpr UINT WM_BLOCKDONE = WM_USER + 102;

class CProducerSchedule;
class CBandHook;

class CTrainerDlg : public CDialog, public CCharacterOptions {
    Q_OBJECT
public:
    explicit CTrainerDlg(QWidget* parent = nullptr);
    ~CTrainerDlg() override;

    // ---- Dialog lifecycle (ui/) ----
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSysCommand(UINT id, LPARAM param);
    LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);

    // ---- Options and pictures (ui/) ----
    void EnableOptions();
    void DisableOptions();
    void ReleaseStop();
    void PressStop();
    // Loads the icon by number and shows it on the button; the one way every
    // caller switches a picture.
    void SetButtonIcon(int controlId, int iconId);
    // The number of the icon a button shows now (0 when none was set).
    int ButtonIcon(int controlId) const;

    // ---- Mouse (ui/) ----
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnLButtonDblClk(QPoint point);
    void OnMouseMove(QPoint point);

    // ---- Engine (engine/) ----
    LRESULT OnBlockDone(WPARAM wParam, LPARAM lParam);
    // The output device was lost during a run: stop it and say so.
    LRESULT OnSoundLost(WPARAM wParam, LPARAM lParam);
    void MixBlock(WAVEHDR* header);
    void StartPileup();
    void StopPileup();
    void ShowPileupStopped();
    double MeasureNoiseLevel();
    // Waits for every producer of earlier runs to end; they never wait for the
    // dialog's thread, so this cannot deadlock.
    void WaitForProducers();
    // Wakes every producer of the run and forgets its thread entry.
    void ReleaseProducers();
    // The call folder (ending with its separator), from the call pattern.
    std::string CallFolder() const;

    // ---- Call library (library/) ----
    int ShuffleCallList();
    char* NextCallFile();
    void LogCall(char* name);
    void FillCallNameList();

    // ---- Recorder (recorder/) ----
    void StartRecording();
    void StopRecording();
    // Saves a stopped recording still taking its last sound, waiting for it.
    void FinishRecording();
    void StartPlayback();
    void StopPlayback();
    void PressSave();
    void ReleaseSave();
    void PressDelete();
    void ReleaseDelete();

    // ---- The options as the signal processing sees them ----
    int DriftEnabled() const override { return m_bDrift; }
    int QsbEnabled() const override { return m_bQsb; }

    // ---- Members, in declared order ----
    double m_dNoiseLevel = 20000.0;
    int m_bSpaceDown = 0;
    int m_bEnterDown = 0;
    int m_bTabDown = 0;
    CMutex m_loaderLock;
    CEvent m_events[kSlotCount];
    StationSlot m_slots[kSlotCount];
    int m_playPos[kSlotCount] = {};
    CWinThread* m_threads[kSlotCount] = {};
    int m_nThreads = 0;
    CComboBox m_comboLog;
    // The call list: file names in play order. Producers touch it only under
    // the loader lock, so it is a plain container rather than a list control.
    std::vector<std::string> m_listCalls;
    CColorComboBox m_comboCallName;
    std::string m_strCallName;
    int m_nStations = 4;
    int m_bDrift = 1;
    int m_bLog = 1;
    int m_bLoop = 1;
    int m_bNoise = 0;
    int m_bQsb = 1;
    int m_bSsb = 1;
    QIcon m_hIcon;
    int m_bPlaying = 0;
    int m_bRunning = 0;
    int m_bStreaming = 0;
    int m_bRecording = 0;
    int m_bSaving = 0;
    int m_bDeleting = 0;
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

    // Set in code before the dialog initialises (the render tool, tests): a
    // fixed seed in place of the clock, another call folder in place of the
    // program's folder. Empty means the program's own behaviour.
    std::optional<std::uint32_t> m_seedOverride;
    std::string m_callFolderOverride;
    // Set by the program before the dialog initialises (tools and tests leave
    // it empty): attaches the receiver once the menu and noise level exist.
    std::function<void(CTrainerDlg&)> m_attachReceiver;
    // The render's fixed order of what producers share; none in the program.
    CProducerSchedule* m_pSchedule = nullptr;
    // Band conditions on the calls and the mix; none in the program's own pileup.
    CBandHook* m_pBandHook = nullptr;
    // A mode that takes over parts of the recorder while it is on; none by default.
    CRecorderHook* m_pRecorderHook = nullptr;
    // Asked before a pileup starts: a feature that must not play beside it
    // says why and refuses. Empty lets every start through.
    std::function<bool()> m_pileupStartAllowed;

    // Tells an observer (the copy sheet) each call of a run as it is taken
    // and as it begins to play.
    CRunWatch m_runWatch;

protected:
    void CreateControls() override;

    // ---- Recorder helpers (recorder/) ----
    // 1 if the file can be opened for reading; a folder is no file.
    static int FileExists(const char* name);

    // ---- Window events (ui/) ----
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

public:
    // Whether a point in client coordinates lies on an icon button as drawn.
    bool IconHit(int controlId, QPoint point) const;
    // Focus to the call-name field, with nothing selected in it.
    void ResetCallNameFocus();
    // The window menu's items (shown as the dialog's context menu).
    QMenu* SystemMenu() const { return m_pSysMenu; }
    // Closes the dialog: removes the keyboard filter and frees the buffers.
    void CloseDialog(int result);

private:
    // Ends what still runs and gives back the filter and the buffers, once.
    void FreeDialogResources();

    QMenu* m_pSysMenu = nullptr;
    bool m_bResourcesFreed = false;
};

extern HHOOK g_hKeyHook;
LRESULT KeyboardHookProc(int code, WPARAM key, LPARAM flags);

constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;

extern CTrainerDlg* g_pMainDlg;

UINT StationThreadProc(void* param);
UINT NoiseThreadProc(void* param);
void WaveOutCallback(HWAVEOUT hwo, UINT uMsg, DWORD_PTR dwInstance, DWORD_PTR dwParam1,
                     DWORD_PTR dwParam2);
