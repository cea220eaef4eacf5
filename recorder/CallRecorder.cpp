// SPDX-License-Identifier: GPL-3.0-or-later
// Record, play, save and delete call files. Everything runs on the dialog's
// thread, the end notices included, so no lock is needed.
//
// Names from the call-name field are file names in the call folder (the folder
// of m_szCallPattern), whatever the current folder is: a name that is a path
// is refused, so nothing outside that folder is ever opened, moved or removed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageBox.h"
#include "recorder/CNoticeWnd.h"
#include "recorder/MciCommands.h"
#include "recorder/PathInFolder.h"
#include "res/StringTable.h"
#include "ui/CTrainerDlg.h"

namespace {

constexpr char kTempFile[] = "tempwav.tmp";
constexpr DWORD kMaxRecordMs = 10000;
// Longest file name a call may have, ".WAV" included.
constexpr size_t kMaxCallFileName = 51;
// How long a stop may hold the window for the last sound of a take.
constexpr std::chrono::milliseconds kFinishWait{60};

// Leading and trailing white space removed, a to z in capitals.
std::string NormalisedName(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string name = text.substr(begin, end - begin);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string MakeFileName(const std::string& name) {
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".WAV") == 0) return name;
    return name + ".WAV";
}

// A plain file name of the call folder: no path, neither "." nor "..".
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// A name the recorder may act on: a call file of the call folder, a call sign
// followed by ".WAV" (the name is in capitals already), within the length a
// call file may have.
bool IsCallFileName(const std::string& name) {
    return IsPlainName(name) && name.size() > 4 && name.size() <= kMaxCallFileName &&
           name.compare(name.size() - 4, 4, ".WAV") == 0;
}

void FocusCallName(CComboBox& combo, bool clearSelection) {
    if (QComboBox* control = combo.Control()) {
        control->setFocus();
        if (clearSelection) combo.SetEditSel(-1, 0);
    }
}

void FocusControl(CTrainerDlg& dlg, int id) {
    if (QWidget* control = dlg.GetDlgItem(id)) control->setFocus();
}

// Whether a saved take holds any sound: the recorder writes a 44-byte header
// whose last field is the size of the samples.
bool TakeHasSamples(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char header[44];
    const bool whole = read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header);
    close(fd);
    if (!whole || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 36, "data", 4) != 0)
        return false;
    const unsigned long bytes = header[40] | (header[41] << 8) | (header[42] << 16) |
                                (static_cast<unsigned long>(header[43]) << 24);
    return bytes > 0;
}

// A stopped recording whose device still takes the sound the server hands
// over late: g_nMciDevice stays its device until the take is saved.
bool g_bFinishing = false;
// Devices of takes given up for a newer recording before they were complete:
// closed when their notice comes, never saved.
std::vector<MCIDEVICEID> g_abandoned;
// Takes the notice that such a take is complete (one per dialog).
QPointer<CNoticeWnd> g_pFinishWnd;

// The end of a stopped recording: saved as the take, and its device closed.
void SaveTake(CTrainerDlg& dlg) {
    const std::string temp = dlg.CallFolder() + kTempFile;
    MciSaveFile(&dlg, g_nMciDevice, temp.c_str());
    MciClose(&dlg, g_nMciDevice);
    g_nMciDevice = 0;
}

CNoticeWnd* FinishWnd(CTrainerDlg& dlg) {
    if (!g_pFinishWnd || g_pFinishWnd->parentWidget() != &dlg) {
        delete g_pFinishWnd.data();
        g_pFinishWnd = new CNoticeWnd(&dlg, [&dlg](WPARAM, LPARAM device) {
            const auto id = static_cast<MCIDEVICEID>(device);
            const auto abandoned = std::find(g_abandoned.begin(), g_abandoned.end(), id);
            if (abandoned != g_abandoned.end()) {
                g_abandoned.erase(abandoned);
                MciClose(&dlg, id);
            } else if (g_bFinishing && id == g_nMciDevice) {
                dlg.FinishRecording();
            }
            // Otherwise a take already finished by other means: old news.
        });
    }
    return g_pFinishWnd;
}

}  // namespace

int CTrainerDlg::FileExists(const char* name) {
    // Regular files only, looked at before any open: opening a named pipe for
    // reading waits for a writer, and a folder holds no sound.
    struct stat info;
    if (stat(name, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    const bool isFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return isFile ? 1 : 0;
}

void CTrainerDlg::StartRecording() {
    // A second recording would lose the first one's device.
    if (m_bRunning || m_bRecording) return;
    if (g_bFinishing) {
        // The new take replaces the one still coming in: it is given up
        // rather than waited for, so this press is handled at once and the
        // new recording starts with it.
        g_abandoned.push_back(g_nMciDevice);
        g_nMciDevice = 0;
        g_bFinishing = false;
    }
    if (m_bPlaying) StopPlayback();
    m_bRecording = 1;
    ReleaseStop();
    ReleaseSave();
    FocusControl(*this, IDC_RECORD);
    SetButtonIcon(IDC_RECORD, IDI_RECORD_ON);
    // The take is replaced from here on: whatever becomes of this recording,
    // the earlier one is never saved under a new name.
    const std::string temp = CallFolder() + kTempFile;
    if (FileExists(temp.c_str())) std::remove(temp.c_str());
    // A failed open leaves the flag and the icon to the release.
    if (!MciOpenWave(this, g_szEmpty, &g_nMciDevice)) return;
    if (MciRecordTo(this, g_nMciDevice, kMaxRecordMs)) return;
    if (g_nMciDevice != 0) {
        MciStop(this, g_nMciDevice);
        MciSaveFile(this, g_nMciDevice, temp.c_str());
        MciClose(this, g_nMciDevice);
        g_nMciDevice = 0;
    }
}

void CTrainerDlg::StopRecording() {
    SetButtonIcon(IDC_RECORD, IDI_RECORD);
    m_bRecording = 0;
    if (g_nMciDevice == 0 || g_bFinishing) return;
    // The server hands the last captured sound over late. The device takes it
    // without holding up the window and says when the take is complete; it is
    // saved then, or as soon as anything needs it.
    g_bFinishing = true;
    if (MciStopNotify(this, g_nMciDevice, FinishWnd(*this))) {
        // Most takes are complete within moments: those are saved here, in
        // order, the rest when their notice comes.
        const auto stopped = std::chrono::steady_clock::now();
        DWORD mode;
        while ((mode = MciMode(this, g_nMciDevice)) == MCI_MODE_RECORD &&
               std::chrono::steady_clock::now() - stopped < kFinishWait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (mode != MCI_MODE_RECORD) FinishRecording();
    } else {
        // The failed stop has shown its box; the take is saved as it is.
        g_bFinishing = false;
        SaveTake(*this);
    }
    UpdateData(TRUE);
    m_strCallName = g_szEmpty;
    UpdateData(FALSE);
    FocusCallName(m_comboCallName, true);
    if (m_pRecorderHook) m_pRecorderHook->OnRecordingStopped();
}

void CTrainerDlg::FinishRecording() {
    // Given-up takes end first; their notices find nothing left to do.
    while (!g_abandoned.empty()) {
        MciClose(this, g_abandoned.back());
        g_abandoned.pop_back();
    }
    if (!g_bFinishing) return;
    g_bFinishing = false;
    // Waits for the rest of the take when its notice has not come yet.
    MciStop(this, g_nMciDevice);
    SaveTake(*this);
}

void CTrainerDlg::StartPlayback() {
    // While recording, the device is the recording's.
    if (m_bPlaying || m_bRunning || m_bRecording) return;
    FinishRecording();
    if (m_pRecorderHook && m_pRecorderHook->OnStartPlayback()) return;
    m_bPlaying = 1;
    SetButtonIcon(IDC_PLAY, IDI_PLAY_ON);
    UpdateData(TRUE);
    FocusCallName(m_comboCallName, false);
    const std::string name = NormalisedName(m_strCallName);
    const std::string file = name.empty() ? std::string(kTempFile) : MakeFileName(name);
    if (!name.empty() && (!IsPlainName(name) || !IsCallFileName(file))) {
        StopPlayback();
        return;
    }
    const std::string path = PathInFolder(CallFolder(), file);
    if (!FileExists(path.c_str())) {
        StopPlayback();
        return;
    }
    if (!MciOpenWave(this, path.c_str(), &g_nMciDevice)) {
        StopPlayback();
        return;
    }
    if (!MciPlayFrom(this, g_nMciDevice, 0)) {
        if (g_nMciDevice != 0) {
            MciClose(this, g_nMciDevice);
            g_nMciDevice = 0;
        }
        StopPlayback();
    }
}

void CTrainerDlg::StopPlayback() {
    SetButtonIcon(IDC_PLAY, IDI_PLAY);
    m_bPlaying = 0;
    if (g_nMciDevice != 0) {
        MciStop(this, g_nMciDevice);
        MciClose(this, g_nMciDevice);
        g_nMciDevice = 0;
    }
    FocusCallName(m_comboCallName, true);
}

void CTrainerDlg::PressSave() {
    FinishRecording();
    if (m_pRecorderHook && m_pRecorderHook->OnPressSave()) return;
    const std::string folder = CallFolder();
    const std::string temp = folder + kTempFile;
    if (m_bSaving || !FileExists(temp.c_str())) return;
    m_bSaving = 1;
    SetButtonIcon(IDC_SAVE, IDI_SAVE_ON);
    UpdateData(TRUE);
    const std::string name = NormalisedName(m_strCallName);
    const std::string file = MakeFileName(name);
    if (!IsPlainName(name) || !IsCallFileName(file)) {
        ReleaseSave();
        return;
    }
    // A take without sound (the input gave none) is no call; say so rather
    // than replace a call with silence.
    if (!TakeHasSamples(temp)) {
        ShowMessageBox(this, LoadStringText(IDS_NOTHING_RECORDED), nullptr, MB_OK | MB_ICONWARNING);
        ReleaseSave();
        return;
    }
    // The call gets its name in capitals. The take is moved onto it in one
    // step, and an old file of that call in other capitals goes only then, so
    // there is no moment without the call and nothing is lost when the move
    // fails.
    const std::string target = folder + file;
    // Only a regular file is replaced: a pipe or a device of that name stays.
    struct stat targetInfo {};
    if (stat(target.c_str(), &targetInfo) == 0 && !S_ISREG(targetInfo.st_mode)) return;
    const std::string old = PathInFolder(folder, file);
    struct stat oldInfo {};
    const bool hadOld =
        old != target && FileExists(old.c_str()) && stat(old.c_str(), &oldInfo) == 0;
    if (std::rename(temp.c_str(), target.c_str()) != 0) return;
    if (hadOld) {
        struct stat newInfo {};
        // Never the call itself, should both names lead to one file.
        const bool same = stat(target.c_str(), &newInfo) == 0 && newInfo.st_dev == oldInfo.st_dev &&
                          newInfo.st_ino == oldInfo.st_ino;
        if (!same) std::remove(old.c_str());
        const std::string oldName = old.substr(folder.size());
        for (int i = 0; i < m_comboCallName.GetCount(); ++i) {
            if (m_comboCallName.GetLBText(i) == oldName) {
                m_comboCallName.DeleteString(i);
                break;
            }
        }
    }
    m_strCallName = file;
    UpdateData(FALSE);
    if (m_comboCallName.FindString(-1, file) == CB_ERR) m_comboCallName.AddString(file);
}

void CTrainerDlg::ReleaseSave() {
    SetButtonIcon(IDC_SAVE, IDI_SAVE);
    FocusCallName(m_comboCallName, false);
    m_bSaving = 0;
}

void CTrainerDlg::PressDelete() {
    if (m_bDeleting) return;
    UpdateData(TRUE);
    if (NormalisedName(m_strCallName).empty()) {
        ReleaseDelete();
    } else {
        m_bDeleting = 1;
        SetButtonIcon(IDC_DELETE, IDI_DELETE_ON);
    }
}

void CTrainerDlg::ReleaseDelete() {
    UpdateData(TRUE);
    // No extension is added: the file removed is the one named exactly so.
    const std::string name = NormalisedName(m_strCallName);
    if (IsCallFileName(name)) {
        const std::string path = PathInFolder(CallFolder(), name);
        if (FileExists(path.c_str())) std::remove(path.c_str());
    }
    m_strCallName = g_szEmpty;
    UpdateData(FALSE);
    m_comboCallName.ResetContent();
    m_comboCallName.Dir(0, m_szCallPattern);
    SetButtonIcon(IDC_DELETE, IDI_DELETE);
    m_bDeleting = 0;
}
