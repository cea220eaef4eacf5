// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main dialog: the pileup engine with its window. Beside the engine's
// run-time state it owns the list controls and the busy flags of the icon
// buttons. Its member functions live in the folder of the subsystem they
// belong to.

#include <QIcon>
#include <QMenu>
#include <QPoint>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CPileupEngine.h"
#include "platform/CComboBox.h"
#include "platform/CDialog.h"
#include "platform/KeyboardHook.h"
#include "platform/WaveOut.h"
#include "recorder/CRecorderHook.h"
#include "res/Resource.h"
#include "ui/CColorComboBox.h"

constexpr UINT WM_BLOCKDONE = WM_USER + 102;

class CTrainerDlg : public CDialog, public CPileupEngine {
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

    // ---- Call library (library/) ----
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

    // ---- Members, in declared order ----
    int m_bSpaceDown = 0;
    int m_bEnterDown = 0;
    int m_bTabDown = 0;
    CComboBox m_comboLog;
    CColorComboBox m_comboCallName;
    std::string m_strCallName;
    QIcon m_hIcon;
    int m_bPlaying = 0;
    int m_bRecording = 0;
    int m_bSaving = 0;
    int m_bDeleting = 0;

    // Set by the program before the dialog initialises (tools and tests leave
    // it empty): attaches the receiver once the menu and noise level exist.
    std::function<void(CTrainerDlg&)> m_attachReceiver;
    // A mode that takes over parts of the recorder while it is on; none by default.
    CRecorderHook* m_pRecorderHook = nullptr;

    HWND MessageOwner() override { return this; }

protected:
    void CreateControls() override;

    // ---- What the window shows of a run (engine/) ----
    bool PileupMayStart() override { return !m_bPlaying; }
    void ShowStartPressed() override;
    void LockOptions() override;
    void ShowStartReleased() override;
    const char* OpenOutput() override;
    void CloseOutput() override;
    void AddLogLine(const std::string& line, int run) override;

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

void WaveOutCallback(HWAVEOUT hwo, UINT uMsg, DWORD_PTR dwInstance, DWORD_PTR dwParam1,
                     DWORD_PTR dwParam2);
