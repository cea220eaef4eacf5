// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Record a call list...": the main window's recorder walks through a list of
// call signs. The call-name field holds the call to say; Space (or Record)
// records it, Tab plays the take, Enter (or Save) saves it trimmed and
// normalised as NAME.WAV and moves on, Page Down skips a call, Escape or the
// window menu leaves. The window's title shows where the list stands. The
// contest's messages (CQ, TU, My call) are walked the same way into their
// own folder.

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "recorder/CRecorderHook.h"
#include "takes/CTakeList.h"

class CTrainerDlg;
class QAction;
class QMenu;

class CListRecorder : public QObject, public CRecorderHook {
    Q_OBJECT
public:
    static constexpr const char* kMenuText = QT_TR_NOOP("Record a call &list...");
    static constexpr const char* kLeaveMenuText = QT_TR_NOOP("Leave the call &list");

    // Adds the window menu's item, before the separator that leads to About,
    // and the recorder behind it, to dlg (the program does, once the menu is
    // there).
    static void AddMenuItem(CTrainerDlg& dlg, QMenu& menu);
    // The one of dlg, once its menu item is there.
    static CListRecorder* Of(CTrainerDlg& dlg);

    explicit CListRecorder(CTrainerDlg& dlg);
    ~CListRecorder() override;

    // Starts on the list in the file. Bad lines are reported and the good
    // ones kept; false (after a message) when there is no call to record.
    bool Enter(const std::string& listPath);
    // Starts on the contest messages (contest/OperatorMessages.h makes the
    // list), each saved as its file into folder (made when missing); false
    // after a message when the folder cannot be made.
    bool EnterMessages(std::vector<CTakeList::Item> messages, const std::string& folder);
    // Back to the window's own behaviour.
    void Leave();
    bool IsActive() const { return m_pList != nullptr; }
    const CTakeList* List() const { return m_pList.get(); }
    void Skip();

    // CRecorderHook
    bool OnPressSave() override;
    bool OnStartPlayback() override;
    void OnRecordingStopped() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for the list file, then enters.
    void ChooseList();
    // The field and the title for the call now up; leaves after the last.
    void ShowCurrent();
    void Play(const std::string& path);
    // Takes over the recorder for the list, saved into folder (ending '/').
    void Begin(CTakeList list, const std::string& folder, const std::string& doneText);
    // The file of name in the folder saved into, matched without regard to case.
    std::string PathInTarget(const std::string& name) const;

    CTrainerDlg& m_dlg;
    QAction* m_pAction = nullptr;
    std::unique_ptr<CTakeList> m_pList;
    QString m_strTitle;
    // Where the takes are saved, ending with '/', and what is said at the end.
    std::string m_strFolder;
    std::string m_strDoneText;
    // Where the list stood when its call was last announced.
    QString m_strAnnounced;
    // A take of the current call waits in the temporary recording.
    bool m_bTakeReady = false;
    // A box of this mode is open: the keys that reach the recorder meanwhile
    // do nothing here.
    bool m_bBusy = false;
};
