// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CListRecorder.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "access/CAnnouncer.h"
#include "platform/CRiffReader.h"
#include "platform/CWaveFileWriter.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "platform/ShownText.h"
#include "recorder/MciCommands.h"
#include "recorder/PathInFolder.h"
#include "takes/CCallListParser.h"
#include "takes/CTakeShaper.h"
#include "ui/CTrainerDlg.h"
#include "workspace/LastFolder.h"
#include "workspace/ProgramName.h"
#include "workspace/WindowMenu.h"

namespace {

// The recorder's temporary recording, in the call folder.
constexpr char kTempFile[] = "tempwav.tmp";
// At most ten seconds of a take are read, as of any call file.
constexpr std::uint32_t kMaxTakeBytes = 220500;
// Bad lines shown in one message, the rest counted.
constexpr std::size_t kShownBadLines = 10;
// The limit handed to ShownText for text from a list file or a path before it goes into a message
// box.
constexpr std::size_t kShownLineChars = 200;

// False for a folder and for a path that stat cannot reach, so callers need no separate test for
// existence.
bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The samples of a recording in the call format; false with error set.
bool ReadTake(const std::string& path, std::vector<std::int16_t>& samples, std::string& error) {
    // Goes through the chunks in order: the RIFF form, fmt, out of fmt again, then data. The chain
    // stops at the first step that fails, so each step can rely on the one before it. samples is
    // set only on success.
    CRiffReader reader;
    RiffChunk riff, fmt, data;
    std::uint8_t format[16] = {};
    if (!IsRegularFile(path) || !reader.Open(path.c_str()) ||
        !reader.FindRiff(MakeFourCC("WAVE"), &riff) ||
        !reader.FindChunk(MakeFourCC("fmt "), riff, &fmt) || fmt.size < 16 ||
        reader.Read(format, 16) != 16 || !reader.Ascend(fmt) ||
        !reader.FindChunk(MakeFourCC("data"), riff, &data)) {
        error = CListRecorder::tr("the take cannot be read").toStdString();
        return false;
    }
    // Low byte first: the bytes 0x11 and 0x2B give 0x2B00 + 0x11 = 11025.
    const auto u16 = [&](int at) { return format[at] | format[at + 1] << 8; };
    // The top byte is made unsigned before its shift, since a value of 128 or more would reach the
    // sign bit of an int.
    const std::uint32_t rate =
        format[4] | format[5] << 8 | format[6] << 16 | static_cast<std::uint32_t>(format[7]) << 24;
    // Offset 0 holds the format tag (1 is PCM), 2 the channels, 4 the rate and 14 the bits per
    // sample. Nothing here converts, and CTakeShaper counts in samples at this rate, so another
    // format has to be refused.
    if (u16(0) != 1 || u16(2) != 1 || rate != 11025 || u16(14) != 16) {
        error = CListRecorder::tr("the take is not 16-bit mono at 11025 Hz").toStdString();
        return false;
    }
    // 220500 bytes are 110250 samples, ten seconds at 11025 Hz; the rest of a longer take is
    // ignored. An odd last byte falls away in the division by two.
    const std::uint32_t bytes = std::min(data.size, kMaxTakeBytes);
    std::vector<std::int16_t> read(bytes / 2);
    const size_t got = reader.Read(read.data(), read.size() * 2);
    // The chunk header may promise more than the file holds, so the vector is cut to what was
    // read.
    read.resize(got / 2);
    samples = std::move(read);
    return true;
}

}  // namespace

// The recorder becomes a child of the dialog and the action a child of the recorder, so Qt deletes
// both with the dialog. The one menu item both enters and leaves: IsActive decides at the moment
// it is chosen.
void CListRecorder::AddMenuItem(CTrainerDlg& dlg, QMenu& menu) {
    auto* recorder = new CListRecorder(dlg);
    auto* action = new QAction(tr(kMenuText), recorder);
    connect(action, &QAction::triggered, recorder, [recorder] {
        if (recorder->IsActive()) {
            recorder->Leave();
        } else {
            recorder->ChooseList();
        }
    });
    // Kept so that Begin and Leave can change the item's text.
    recorder->m_pAction = action;
    InsertBeforeAbout(menu, action);
}

// Finds the recorder through its parent, so this is null until AddMenuItem has run.
CListRecorder* CListRecorder::Of(CTrainerDlg& dlg) { return dlg.findChild<CListRecorder*>(); }

CListRecorder::CListRecorder(CTrainerDlg& dlg) : QObject(&dlg), m_dlg(dlg) {}

// A child of the dialog, it goes when the dialog's own members are gone
// already: nothing of the dialog may be touched here.
CListRecorder::~CListRecorder() = default;

void CListRecorder::ChooseList() {
    QFileDialog dialog(&m_dlg, tr("Record a call list"),
                       QString::fromStdString(StartFolder("call-list")),
                       tr("Call lists (*.txt *.scp *.lst);;All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetWindowOwnsKeys(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    std::string error;
    // A folder that cannot be remembered is only logged; the chosen list is still entered.
    if (!KeepFolder("call-list", dialog.directory().absolutePath().toStdString(), error))
        std::fprintf(stderr, "voxhive: %s\n", error.c_str());
    Enter(dialog.selectedFiles().front().toStdString());
}

// A list in progress is left first, even if the new file then turns out to be unreadable. Bad
// lines are reported before the test for an empty result, so a file of nothing but bad lines
// brings up both messages.
bool CListRecorder::Enter(const std::string& listPath) {
    if (IsActive()) Leave();
    std::vector<CCallSign> calls;
    std::vector<BadCallLine> badLines;
    std::string error;
    // Set while boxes may be open: a box runs its own event loop, and keys handled there could
    // otherwise reach Skip or the saving code.
    m_bBusy = true;
    if (!CCallListParser::ReadFile(listPath, calls, badLines, error)) {
        ShowMessageBox(&m_dlg, ShownText(error, kShownLineChars).c_str(), kProgramName,
                       MB_OK | MB_ICONWARNING);
        m_bBusy = false;
        return false;
    }
    if (!badLines.empty()) {
        QString text =
            badLines.size() == 1
                ? tr("1 line is not a call sign and left out:\n")
                : tr("%1 lines are not a call sign and left out:\n").arg(badLines.size());
        // With 12 bad lines, ten are listed and the last line reads "... and 2 more".
        for (std::size_t i = 0; i < badLines.size() && i < kShownBadLines; ++i) {
            // A line of the file may hold anything, a NUL or a megabyte.
            const BadCallLine& bad = badLines[i];
            // The reason is looked up with its %1 still in place, under the context CCallSign.cpp
            // marks it with; the call goes in afterwards. Filling it in first would leave a text
            // that no translation matches.
            const QString why = QCoreApplication::translate("CCallSign", bad.problem.reason)
                                    .arg(QString::fromStdString(bad.problem.call));
            text += "\n" + QString::fromStdString(
                               ShownText(bad.where + ": " + why.toStdString(), kShownLineChars));
        }
        if (badLines.size() > kShownBadLines) {
            text += "\n" + tr("... and %1 more").arg(badLines.size() - kShownBadLines);
        }
        ShowMessageBox(&m_dlg, text.toStdString().c_str(), kProgramName, MB_OK | MB_ICONWARNING);
    }
    m_bBusy = false;
    if (calls.empty()) {
        const std::string text =
            tr("The call list %1 holds no call sign.")
                .arg(QString::fromStdString(ShownText(listPath, kShownLineChars)))
                .toStdString();
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONWARNING);
        return false;
    }
    Begin(CTakeList(calls), m_dlg.CallFolder(), tr("The call list is done").toStdString());
    return true;
}

// Unlike a call list, the messages bring their own folder, and it must exist before Begin because
// OnPressSave writes straight into it.
bool CListRecorder::EnterMessages(std::vector<CTakeList::Item> messages,
                                  const std::string& folder) {
    if (IsActive()) Leave();
    std::error_code error;
    // Makes missing parents too, and an existing folder is no error. is_directory runs only if
    // this went well and sets error anew; a path that is no folder, with no system error to name,
    // gets the shorter message.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (folder.empty() || error || !std::filesystem::is_directory(folder, error)) {
        const QString shown = QString::fromStdString(ShownText(folder, kShownLineChars));
        const std::string text = (error ? tr("The messages folder %1 cannot be made: %2.")
                                              .arg(shown, QString::fromStdString(error.message()))
                                        : tr("The messages folder %1 cannot be made.").arg(shown))
                                     .toStdString();
        m_bBusy = true;
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONWARNING);
        m_bBusy = false;
        return false;
    }
    // Paths are built by plain concatenation later on, so the folder has to end with '/'.
    Begin(CTakeList(std::move(messages)), folder.back() == '/' ? folder : folder + "/",
          tr("Your messages are done").toStdString());
    return true;
}

// Must not run while a list is active: the window title is stored here for Leave to restore, and
// during a list it carries the position. Enter and EnterMessages therefore call Leave first.
void CListRecorder::Begin(CTakeList list, const std::string& folder, const std::string& doneText) {
    m_pList = std::make_unique<CTakeList>(std::move(list));
    m_strFolder = folder;
    m_strDoneText = doneText;
    m_strTitle = m_dlg.windowTitle();
    // Cleared so that "1 of 40" is announced again when a second list has the same length.
    m_strAnnounced.clear();
    m_bTakeReady = false;
    m_dlg.m_pRecorderHook = this;
    // Installed on the application, so eventFilter sees the events of other windows as well and
    // has to sort them out.
    qApp->installEventFilter(this);
    if (m_pAction) m_pAction->setText(tr(kLeaveMenuText));
    ShowCurrent();
}

// Undoes Begin and does nothing when no list is active, so it may be called at any time. Resetting
// m_pList is what turns IsActive false. Takes already saved stay on disk.
void CListRecorder::Leave() {
    if (!IsActive()) return;
    qApp->removeEventFilter(this);
    // Cleared only if it still points here, so that a hook set by someone else survives.
    if (m_dlg.m_pRecorderHook == this) m_dlg.m_pRecorderHook = nullptr;
    m_pList.reset();
    m_bTakeReady = false;
    if (m_pAction) m_pAction->setText(tr(kMenuText));
    m_dlg.setWindowTitle(m_strTitle);
    m_dlg.m_strCallName = g_szEmpty;
    m_dlg.UpdateData(FALSE);
    m_dlg.ResetCallNameFocus();
}

// Brings the window in line with the list, and has to follow each change of its index. It may be
// called again for the same take, as OnRecordingStopped does; the field is then refilled without a
// second announcement.
void CListRecorder::ShowCurrent() {
    if (!IsActive()) return;
    if (m_pList->Done()) {
        // Built before Leave, which destroys the list that holds the counts. The box comes after
        // it, when the window already has its own behaviour back.
        const std::string text = tr("%1: %2 saved, %3 skipped.")
                                     .arg(QString::fromStdString(m_strDoneText))
                                     .arg(m_pList->SavedCount())
                                     .arg(m_pList->SkippedCount())
                                     .toStdString();
        Leave();
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Shown as written, not through the field's exchange, which would put a
    // list entry that begins with it in its place.
    const std::string call = m_pList->Current().say;
    m_dlg.m_strCallName = call;
    m_dlg.m_comboCallName.SetWindowText(call);
    m_dlg.m_comboCallName.SetEditSel(-1, 0);
    // Index counts from zero: index 11 in a list of 40 shows as "12 of 40".
    const QString position = tr("%1 of %2").arg(m_pList->Index() + 1).arg(m_pList->Count());
    m_dlg.setWindowTitle(m_strTitle + QStringLiteral(" - ") + position);
    // The field changed without a key of its own: a new call is said, once.
    if (position != m_strAnnounced) {
        m_strAnnounced = position;
        CAnnouncer::Announce(&m_dlg, tr("Say %1, %2").arg(QString::fromStdString(call), position));
    }
}

void CListRecorder::Skip() {
    if (!IsActive() || m_bBusy) return;
    // The recording belongs to the skipped call; were the flag left set, Save would store it under
    // the next name.
    m_bTakeReady = false;
    m_pList->Skip();
    ShowCurrent();
}

// Marks the take as usable and puts the call back into the field. Whether the temporary file is
// there is tested later, in OnStartPlayback and OnPressSave.
void CListRecorder::OnRecordingStopped() {
    if (!IsActive()) return;
    // The take may still be coming in; the recorder completes it before it
    // hands Save or Play over.
    m_bTakeReady = true;
    // The recorder empties the field for a new name; here the name is known.
    ShowCurrent();
}

// Returns true whenever a list is active, even if there is nothing to play. Takes are recorded
// into the call folder, also when messages are saved elsewhere, so the temporary path is not built
// from m_strFolder.
bool CListRecorder::OnStartPlayback() {
    if (!IsActive()) return false;
    // The take if there is one, else what was saved of the call before.
    const std::string take = m_dlg.CallFolder() + kTempFile;
    if (m_bTakeReady && IsRegularFile(take)) {
        Play(take);
    } else if (!m_pList->Done()) {
        Play(PathInTarget(m_pList->CurrentFileName()));
    }
    return true;
}

// The playing flag and the icon are set first, so each way out that plays nothing has to go
// through StopPlayback.
void CListRecorder::Play(const std::string& path) {
    m_dlg.m_bPlaying = 1;
    m_dlg.SetButtonIcon(IDC_PLAY, IDI_PLAY_ON);
    if (!IsRegularFile(path) || !MciOpenWave(&m_dlg, path.c_str(), &g_nMciDevice)) {
        m_dlg.StopPlayback();
        return;
    }
    if (!MciPlayFrom(&m_dlg, g_nMciDevice, 0)) {
        // The file was opened but does not play, so the device is closed and its id set to 0,
        // which stands for no open device here.
        if (g_nMciDevice != 0) {
            MciClose(&m_dlg, g_nMciDevice);
            g_nMciDevice = 0;
        }
        m_dlg.StopPlayback();
    }
}

// Runs in stages: read the temporary take, shape it, ask before replacing, write, then move on.
// Returns true whenever a list is active, also when nothing was saved. A take that cannot be used
// is given up, while a "No" or a failed write keeps m_bTakeReady set, so Save can be pressed again
// without a new recording.
bool CListRecorder::OnPressSave() {
    if (!IsActive()) return false;
    const std::string temp = m_dlg.CallFolder() + kTempFile;
    if (m_bBusy || !m_bTakeReady || !IsRegularFile(temp)) return true;
    const std::string& folder = m_strFolder;
    // Copies, not references: the list moves on before this method ends.
    const std::string call = m_pList->Current().name;
    std::vector<std::int16_t> take;
    std::vector<std::int16_t> shaped;
    std::string error;
    std::string refusal;
    if (!ReadTake(temp, take, error)) {
        refusal = tr("The take of %1 was not saved: %2.")
                      .arg(QString::fromStdString(call), QString::fromStdString(error))
                      .toStdString();
    } else {
        // Shape sets its output only for kShaped. The other results fill refusal, so an empty
        // refusal below means that shaped holds the samples to write.
        switch (CTakeShaper::Shape(take.data(), take.size(), shaped)) {
            case CTakeShaper::Result::kShaped:
                break;
            case CTakeShaper::Result::kEmpty:
                refusal = tr("The take of %1 holds no sound and was not saved. Hold Space, say "
                             "the call, then let go.")
                              .arg(QString::fromStdString(call))
                              .toStdString();
                break;
            case CTakeShaper::Result::kNothingSaid:
                refusal = tr("Nothing louder than the background was heard in the take of %1; it "
                             "was not saved. Hold Space, say the call, then let go.")
                              .arg(QString::fromStdString(call))
                              .toStdString();
                break;
        }
    }
    m_bBusy = true;
    if (!refusal.empty()) {
        // From here Play falls back to the file saved earlier, if there is one, and Save does
        // nothing until a new recording stops.
        m_bTakeReady = false;
        ShowMessageBox(&m_dlg, refusal.c_str(), kProgramName, MB_OK | MB_ICONWARNING);
        m_bBusy = false;
        return true;
    }
    const std::string file = m_pList->CurrentFileName();
    const std::string target = PathInTarget(file);
    if (IsRegularFile(target)) {
        // Cut from target, not taken from file, because PathInTarget may settle on a name that
        // differs in case; the question then names the file that would be replaced.
        const std::string shown = target.substr(folder.size());
        const std::string question = tr("%1 is there already. Replace it with the new take?")
                                         .arg(QString::fromStdString(shown))
                                         .toStdString();
        if (ShowMessageBox(&m_dlg, question.c_str(), kProgramName, MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            m_bBusy = false;
            return true;
        }
    }
    // Written beside and renamed when whole, so that no half call file is
    // ever listed and an old one is lost only to a whole new one.
    const std::string part = folder + "." + file + ".part";
    CWaveFileWriter writer;
    // The order matters: Close has to succeed before the rename, or a file not yet fully written
    // could take the place of the old one.
    if (!writer.Open(part, CTakeShaper::kRate, 1) || !writer.Write(shaped.data(), shaped.size()) ||
        !writer.Close() || std::rename(part.c_str(), target.c_str()) != 0) {
        // An empty ErrorText means the writer had no complaint and the rename failed, so errno has
        // the reason. It is read before std::remove, which may change errno.
        const std::string why =
            writer.ErrorText().empty() ? std::string(std::strerror(errno)) : writer.ErrorText();
        const std::string text = tr("The take of %1 was not saved: %2")
                                     .arg(QString::fromStdString(call), QString::fromStdString(why))
                                     .toStdString();
        std::remove(part.c_str());
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONWARNING);
        m_bBusy = false;
        return true;
    }
    m_bBusy = false;
    // Removed only now that the take is stored under its own name; until here a failure could
    // still be retried from it.
    std::remove(temp.c_str());
    m_bTakeReady = false;
    const std::string listed = target.substr(folder.size());
    // Only call files belong in the field's list.
    if (folder == m_dlg.CallFolder() && m_dlg.m_comboCallName.FindString(-1, listed) == CB_ERR) {
        m_dlg.m_comboCallName.AddString(listed);
    }
    // Moves the index on, so everything that needs the current item has to be done above.
    // ShowCurrent then puts up the next call or, after the last, ends the list.
    m_pList->Saved();
    ShowCurrent();
    return true;
}

std::string CListRecorder::PathInTarget(const std::string& name) const {
    // Uses the folder given to Begin, so calls and contest messages share this code.
    return PathInFolder(m_strFolder, name);
}

bool CListRecorder::eventFilter(QObject* watched, QEvent* event) {
    // Keys of the main window only, taken where they reach it first; Escape
    // must not also close the window, nor Page Down move the field's list.
    if (event->type() != QEvent::KeyPress || !IsActive() || watched != m_dlg.windowHandle()) {
        return false;
    }
    // The cast holds because the test above lets only key presses through.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        Leave();
        return true;
    }
    if (key == Qt::Key_PageDown) {
        // The key is used up even when Skip does nothing because a box is open.
        Skip();
        return true;
    }
    return false;
}
