// Record, play, save and delete call files. Everything runs on the dialog's
// thread, the end notices included, so no lock is needed.
//
// Names from the call-name field are file names in the call folder (the folder
// of m_szCallPattern), whatever the current folder is: a name that is a path
// is refused, so nothing outside that folder is ever opened, moved or removed.

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <QComboBox>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "recorder/MciCommands.h"
#include "ui/CTrainerDlg.h"

namespace {

constexpr char kTempFile[] = "tempwav.tmp";
constexpr DWORD kMaxRecordMs = 10000;
// Longest file name a call may have, ".WAV" included.
constexpr size_t kMaxCallFileName = 51;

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

// A name the recorder may act on: a plain file name of the call folder.
bool IsCallFileName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxCallFileName && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

// The path of name in folder. Names are matched without regard to case, so a
// file that differs only in capitals is the one meant; with none, the name
// itself.
std::string PathInFolder(const std::string& folder, const std::string& name) {
    const std::string exact = folder + name;
    struct stat info;
    if (stat(exact.c_str(), &info) == 0) return exact;
    std::string found = exact;
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (strcasecmp(entry->d_name, name.c_str()) == 0) {
                found = folder + entry->d_name;
                break;
            }
        }
        closedir(dir);
    }
    return found;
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

}  // namespace

int CTrainerDlg::FileExists(const char* name) {
    std::FILE* file = std::fopen(name, "r");
    if (!file) return 0;
    // A folder opens for reading here, but it holds no sound to play or remove.
    struct stat info;
    const bool isFile = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
    std::fclose(file);
    return isFile ? 1 : 0;
}

void CTrainerDlg::StartRecording() {
    // A second recording would lose the first one's device.
    if (m_bRunning || m_bRecording) return;
    if (m_bPlaying) StopPlayback();
    m_bRecording = 1;
    ReleaseStop();
    ReleaseSave();
    FocusControl(*this, IDC_RECORD);
    SetButtonIcon(IDC_RECORD, IDI_RECORD_ON);
    // A failed open leaves the flag and the icon to the release.
    if (!MciOpenWave(this, g_szEmpty, &g_nMciDevice)) return;
    if (MciRecordTo(this, g_nMciDevice, kMaxRecordMs)) return;
    if (g_nMciDevice != 0) {
        const std::string temp = CallFolder() + kTempFile;
        MciStop(this, g_nMciDevice);
        MciSaveFile(this, g_nMciDevice, temp.c_str());
        MciClose(this, g_nMciDevice);
        g_nMciDevice = 0;
    }
}

void CTrainerDlg::StopRecording() {
    SetButtonIcon(IDC_RECORD, IDI_RECORD);
    m_bRecording = 0;
    if (g_nMciDevice == 0) return;
    const std::string temp = CallFolder() + kTempFile;
    MciStop(this, g_nMciDevice);
    MciSaveFile(this, g_nMciDevice, temp.c_str());
    MciClose(this, g_nMciDevice);
    g_nMciDevice = 0;
    UpdateData(TRUE);
    m_strCallName = g_szEmpty;
    UpdateData(FALSE);
    FocusCallName(m_comboCallName, true);
}

void CTrainerDlg::StartPlayback() {
    // While recording, the device is the recording's.
    if (m_bPlaying || m_bRunning || m_bRecording) return;
    m_bPlaying = 1;
    SetButtonIcon(IDC_PLAY, IDI_PLAY_ON);
    UpdateData(TRUE);
    FocusCallName(m_comboCallName, false);
    const std::string name = NormalisedName(m_strCallName);
    const std::string file = name.empty() ? std::string(kTempFile) : MakeFileName(name);
    if ((!name.empty() && !IsCallFileName(name)) || !IsCallFileName(file)) {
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
    const std::string folder = CallFolder();
    const std::string temp = folder + kTempFile;
    if (m_bSaving || !FileExists(temp.c_str())) return;
    m_bSaving = 1;
    SetButtonIcon(IDC_SAVE, IDI_SAVE_ON);
    UpdateData(TRUE);
    const std::string name = NormalisedName(m_strCallName);
    const std::string file = MakeFileName(name);
    if (!IsCallFileName(name) || !IsCallFileName(file)) {
        ReleaseSave();
        return;
    }
    // An old file of that name, in any capitals, is replaced in one step, so it
    // is never lost when the move fails.
    const std::string target = PathInFolder(folder, file);
    if (std::rename(temp.c_str(), target.c_str()) != 0) return;
    m_strCallName = file;
    UpdateData(FALSE);
    if (m_comboCallName.FindString(-1, file) == CB_ERR) {
        m_comboCallName.AddString(target.substr(folder.size()));
    }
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
