// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CRunReviewer.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "access/CAnnouncer.h"
#include "library/WaveReader.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "platform/UserFile.h"
#include "review/CReviewPanel.h"
#include "review/ReviewFiles.h"
#include "review/RunRecordFile.h"
#include "training/CCopySheet.h"
#include "training/HeardCalls.h"
#include "training/ScoreReport.h"
#include "ui/CTrainerDlg.h"
#include "workspace/CWindowPlacer.h"
#include "workspace/LastFolder.h"
#include "workspace/ProgramName.h"
#include "workspace/WindowMenu.h"

namespace {
// Heard around a call played in the mix.
constexpr std::uint64_t kMixMargin = 11025;

// The action is added to the dialog itself as well as the menu, because a QAction's shortcut only
// works once the action belongs to a widget. With no system menu the shortcut is then the one way
// left to reach it.
void AddBeforeAbout(CTrainerDlg& dlg, QAction* action) {
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);
}

// Looks among the dialog's direct children and never makes a sheet, so callers must handle null
// when none has been opened.
CCopySheet* ExistingSheet(CTrainerDlg& dlg) {
    return dlg.findChild<CCopySheet*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

// The dialog is the QObject parent, and both actions are its children too. The review is
// registered with the run watch here, so each run from now on is recorded whether or not the
// window has been opened.
CRunReviewer::CRunReviewer(CTrainerDlg& dlg)
    : QObject(&dlg),
      m_dlg(dlg),
      m_regenerator(ReadCallSamples),
      m_store(CRunStore::DefaultFolder()) {
    setObjectName("runReviewer");
    dlg.m_runWatch.AddObserver(&m_review);
    m_review.m_onStop = [this] { RunStopped(); };

    m_pReviewAction = new QAction(tr("&Review run..."), &dlg);
    m_pReviewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    m_pReviewAction->setShortcutContext(Qt::WindowShortcut);
    // The window is built by the first trigger, through Window(); later triggers bring up the same
    // one.
    connect(m_pReviewAction, &QAction::triggered, this,
            [this] { CWindowPlacer::ShowBeside(Window()); });
    AddBeforeAbout(dlg, m_pReviewAction);

    m_pSaveAction = new QAction(tr("Save r&un..."), &dlg);
    connect(m_pSaveAction, &QAction::triggered, this, [this] { SaveRunAsked(); });
    AddBeforeAbout(dlg, m_pSaveAction);
}

CRunReviewer::~CRunReviewer() {
    m_player.Stop();
    m_dlg.m_runWatch.RemoveObserver(&m_review);
}

// Sizes are worked out in whole numbers. With the default capacity of 1800 x 11025 = 19845000
// samples of 2 bytes, the note says 30 minutes and about 39 MB.
QString CRunReviewer::KeptNote() const {
    const COutputKeeper& out = m_review.Output();
    QString note = tr("The mix of the last run is kept for hearing calls in it: at most its last "
                      "%1 minutes (about %2 MB).")
                       .arg(COutputKeeper::kMaxSeconds / 60)
                       .arg(out.Capacity() * 2 / 1000000);
    // FirstKept is above 0 only once the run has outgrown the keeper. A first kept sample of
    // 661500, for instance, is reported as 60 s lost.
    if (out.FirstKept() > 0)
        note += " " + tr("This run was longer: its first %1 s are no longer kept.")
                          .arg(QString::number(out.FirstKept() / 11025.0, 'f', 0));
    return note;
}

// Builds the review window on first use and hands back the same one afterwards. Until then
// m_pWindow is null, which Refresh, FillRunChoices and KeepRun each allow for.
CReviewPanel* CRunReviewer::Window() {
    if (!m_pWindow) {
        m_pWindow = new CReviewPanel(&m_dlg);
        // A child widget given Qt::Window becomes a window of its own while the dialog still owns
        // it.
        m_pWindow->setWindowFlags(Qt::Window);
        m_pWindow->setWindowTitle(tr("Review run"));
        m_pWindow->setObjectName("reviewWindow");
        m_pWindow->layout()->setContentsMargins(8, 8, 8, 8);
        CWindowPlacer::Manage(m_pWindow, &m_dlg, "review", QSize(450, 560));
        SetWindowOwnsKeys(m_pWindow);
        m_pWindow->installEventFilter(this);
        CReviewPanel* panel = m_pWindow;
        panel->m_onPlay = [this, panel](size_t i, bool inMix) { PlayFrom(panel, i, inMix); };
        panel->ShowRunChoice(true);
        panel->m_onChooseRun = [this, panel](int choice) {
            std::string error;
            // Choice 0 in the list is the last run, so choice n stands for m_kept[n - 1], and
            // choice 0 arrives as -1, which ShowKeptRun takes to mean the last run.
            if (!ShowKeptRun(choice - 1, error))
                panel->SetStatus(tr("Cannot open that run: %1").arg(QString::fromStdString(error)));
        };
        // Filled before Refresh, since filling may put m_nShown back to -1 and Refresh uses it as
        // an index into m_kept. Both need m_pWindow to be set already.
        FillRunChoices();
        Refresh(panel);
    }
    return m_pWindow;
}

// Null is allowed, as either panel may not exist yet. Only the review window can show a kept run;
// the panel in the copy sheet shows the last run whatever m_nShown says.
void CRunReviewer::Refresh(CReviewPanel* panel) {
    if (!panel) return;
    if (panel == m_pWindow && m_nShown >= 0) {
        const KeptRun& kept = m_kept[static_cast<size_t>(m_nShown)];
        panel->Show(m_shownRecord, tr("A kept run, from %1: its calls are played from its folder.")
                                       .arg(QString::fromStdString(kept.folder)));
        panel->SetStatus(QString());
        return;
    }
    panel->Show(m_review.Record(), KeptNote());
    panel->SetStatus(m_review.Record().Empty() ? tr("No run yet: start a pileup, then stop it.")
                                               : QString());
}

// "2026-12-25 19:40, 1:12, 4 stations, accuracy 67%".
static QString RunChoiceText(const RunInfo& info) {
    // The first 16 characters of an ISO date end at the minutes: "2026-12-25T19:40:07" becomes
    // "2026-12-25T19:40".
    QString date = QString::fromStdString(info.date).left(16);
    date.replace('T', ' ');
    // Rounded to the nearest second before it is split, so 71.6 s becomes 72 and reads 1:12.
    // Splitting first could give a seconds part of 60.
    const int seconds = static_cast<int>(info.seconds + 0.5);
    QString text = CRunReviewer::tr("%1, %2:%3, %4 stations")
                       .arg(date)
                       .arg(seconds / 60)
                       .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                       .arg(info.stations);
    // Accuracy is held as a fraction, 0.67 for 67%, and is shown only for runs with something
    // copied, so that an unused sheet does not read as 0%.
    if (info.copied)
        text +=
            CRunReviewer::tr(", accuracy %1%").arg(QString::number(100 * info.accuracy, 'f', 0));
    return text;
}

// Reads the store again and rebuilds the list from it. m_nShown is a place in m_kept, so a changed
// list could make it mean another run; RunStopped therefore sets it to -1 before a new run is
// added.
void CRunReviewer::FillRunChoices() {
    m_kept = m_store.List();
    if (m_nShown >= static_cast<int>(m_kept.size())) m_nShown = -1;
    if (!m_pWindow) return;
    QStringList choices{tr("The last run of this start")};
    for (const KeptRun& k : m_kept) choices << RunChoiceText(k.info);
    // The entry for the last run sits ahead of the kept ones, hence the 1 added: m_nShown of -1
    // selects entry 0.
    m_pWindow->SetRunChoices(choices, m_nShown + 1);
}

// Switches the review window to a kept run, or back to the last run for a negative index. Returns
// 1 on success, or 0 with the reason in error; on failure the run shown before stays in place.
int CRunReviewer::ShowKeptRun(int index, std::string& error) {
    if (index < 0) {
        m_nShown = -1;
        m_shownRecord = CRunRecord();
        m_shownMix.clear();
        Refresh(m_pWindow);
        return 1;
    }
    if (static_cast<size_t>(index) >= m_kept.size()) {
        error = "no such kept run";
        return 0;
    }
    const KeptRun& kept = m_kept[static_cast<size_t>(index)];
    std::string text;
    if (ReadUserFile(kept.folder + "/record.tsv", UserFileKind::RunRecord, text, error) !=
        UserFileStatus::Read)
        return 0;
    // Both files are read into locals first and moved into the members only when both are good, so
    // the shown record and the shown mix always belong to the same run.
    CRunRecord record;
    std::vector<std::int16_t> mix;
    if (!ParseRecord(text, record, error)) return 0;
    if (!ReadMixFile(kept.folder + "/mix.wav", mix, error)) return 0;
    m_shownRecord = std::move(record);
    m_shownMix = std::move(mix);
    // The run's sample number at which mix.wav begins, as RunFiles stored it; above 0 when the run
    // outgrew the keeper. PlayKept needs it to turn run positions into places in m_shownMix.
    m_nShownMixFrom = kept.info.mixFrom;
    m_nShown = index;
    Refresh(m_pWindow);
    return 1;
}

const CRunRecord& CRunReviewer::ShownRecord() const {
    return m_nShown >= 0 ? m_shownRecord : m_review.Record();
}

// Called at the end of each run, and the order matters. Refresh writes the status line, so it
// comes before KeepRun, whose failure message it would otherwise wipe. m_bSheetUsed is set before
// KeepRun because RunFiles reads it, and the choices are filled last so that they include the run
// just kept.
void CRunReviewer::RunStopped() {
    // The window shows the run just stopped.
    m_nShown = -1;
    Refresh(m_pWindow);
    CCopySheet* sheet = ExistingSheet(m_dlg);
    m_bSheetUsed =
        sheet && (!sheet->LastResult().entries.empty() || sheet->LastResult().summary.played > 0);
    // Made once, at the first stop that finds a sheet, and used again after that. A sheet opened
    // later gets its panel at the next stop.
    if (sheet && !m_pSheetPanel) {
        // Under the sheet's result, in its copy page.
        if (QVBoxLayout* layout = sheet->CopyPageLayout()) {
            m_pSheetPanel = new CReviewPanel(layout->parentWidget());
            CReviewPanel* panel = m_pSheetPanel;
            panel->m_onPlay = [this, panel](size_t i, bool inMix) { PlayFrom(panel, i, inMix); };
            layout->addWidget(panel, 3);
        }
    }
    Refresh(m_pSheetPanel);
    KeepRun();
    FillRunChoices();
}

// Keeps the last run on disk without asking. A failure is reported but stops nothing: the run can
// still be heard and saved from memory.
void CRunReviewer::KeepRun() {
    const CRunRecord& run = m_review.Record();
    // A run in which no sound began but which did mix output is still kept.
    if (run.Empty() && m_review.Output().Total() == 0) return;
    const std::string stamp =
        QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::string error;
    if (m_store.Keep(stamp, RunFiles(), m_strLastKept, error)) return;
    std::fprintf(stderr, "voxhive: the run could not be kept: %s\n", error.c_str());
    // Cleared so that it cannot go on naming an earlier run as the last one kept.
    m_strLastKept.clear();
    if (m_pWindow)
        m_pWindow->SetStatus(
            tr("The run could not be kept on disk: %1").arg(QString::fromStdString(error)));
}

void CRunReviewer::PlayFrom(CReviewPanel* panel, size_t index, bool inMix) {
    std::string error;
    QString status;
    const bool kept = panel == m_pWindow && m_nShown >= 0;
    // The same test as in Refresh, so the index is looked up in the record the panel lists.
    // Success also means the index was checked against that record, which makes the lookup below
    // valid.
    if (kept ? PlayKept(index, inMix, error) : Play(index, inMix, error)) {
        const ReviewedSound& s = (kept ? m_shownRecord : m_review.Record()).Sounds()[index];
        status = tr("Playing %1 %2%3")
                     .arg(s.nNumber)
                     .arg(QString::fromStdString(s.strName))
                     .arg(inMix ? tr(" in the mix") : QString());
    } else {
        status = tr("Cannot play: %1").arg(QString::fromStdString(error));
    }
    panel->SetStatus(status);
    // The line under the list changes away from the focus: it is said too.
    CAnnouncer::Announce(panel, status);
}

// Plays a sound of the last run: in the mix, by copying the kept output around it; alone, by
// generating its samples again. Refused during a run, while the record and the output are still
// growing.
int CRunReviewer::Play(size_t index, bool inMix, std::string& error) {
    const CRunRecord& run = m_review.Record();
    if (m_review.Running()) {
        error = "a pileup is running: stop it to hear its calls again";
        return 0;
    }
    if (index >= run.Sounds().size()) {
        error = "no such call in the last run";
        return 0;
    }
    std::vector<std::int16_t> samples;
    if (inMix) {
        const ReviewedSound& s = run.Sounds()[index];
        const COutputKeeper& out = m_review.Output();
        // Positions are unsigned, so the margin is taken off only where it fits: a start of 20000
        // gives 8975, and a start of 5000 gives 0 instead of wrapping round to a huge number.
        const std::uint64_t from = s.nStartSample > kMixMargin ? s.nStartSample - kMixMargin : 0;
        const std::uint64_t end =
            s.nStartSample + static_cast<std::uint64_t>(s.sound.nSamples) + kMixMargin;
        // Only a stretch with nothing kept is refused. One that is partly kept, or runs past the
        // end of the run, plays with silence in the gaps.
        if (out.Copy(from, end - from, samples) == 0) {
            error = "that part of the mix is no longer kept";
            return 0;
        }
    } else if (!m_regenerator.Regenerate(run, index, samples, error)) {
        return 0;
    }
    return m_player.Play(samples, error);
}

// The counterpart of Play for the kept run on show, working on the mix loaded from its folder.
// Element 0 of m_shownMix is sample m_nShownMixFrom of the run.
int CRunReviewer::PlayKept(size_t index, bool inMix, std::string& error) {
    const CRunRecord& run = m_shownRecord;
    if (index >= run.Sounds().size()) {
        error = "no such call in that run";
        return 0;
    }
    std::vector<std::int16_t> samples;
    if (inMix) {
        const ReviewedSound& s = run.Sounds()[index];
        const std::uint64_t from = s.nStartSample > kMixMargin ? s.nStartSample - kMixMargin : 0;
        const std::uint64_t end =
            s.nStartSample + static_cast<std::uint64_t>(s.sound.nSamples) + kMixMargin;
        const std::uint64_t mixEnd = m_nShownMixFrom + m_shownMix.size();
        // Both stretches exclude their end, so touching ones do not overlap. Getting past this
        // test guarantees a < b below, which the copy relies on.
        if (end <= m_nShownMixFrom || from >= mixEnd) {
            error = "that part of the mix was not kept";
            return 0;
        }
        // Silence where the mix has none, as for the last run.
        const std::uint64_t a = std::max(from, m_nShownMixFrom), b = std::min(end, mixEnd);
        samples.assign(end - from, 0);
        // For a stretch from 8975 to 53075 and a mix starting at 10000, samples holds 44100 zeros,
        // a is 10000, and copying starts at place 1025; the first 1025 samples stay silent.
        std::copy(m_shownMix.begin() + static_cast<std::ptrdiff_t>(a - m_nShownMixFrom),
                  m_shownMix.begin() + static_cast<std::ptrdiff_t>(b - m_nShownMixFrom),
                  samples.begin() + static_cast<std::ptrdiff_t>(a - from));
    } else if (!m_regenerator.Regenerate(run, index, samples, error)) {
        return 0;
    }
    return m_player.Play(samples, error);
}

// Saves the last run, even while the window shows a kept one. The folder gets the same set of
// files as KeepRun stores.
int CRunReviewer::SaveRun(const std::string& folder, std::string& error) {
    const CRunRecord& run = m_review.Record();
    const COutputKeeper& out = m_review.Output();
    if (run.Empty() && out.Total() == 0) {
        error = "there is no run to save yet";
        return 0;
    }
    return WriteRunFolder(folder, RunFiles(), error);
}

// Builds all the files of the last run in memory, for both KeepRun and SaveRun. ShowKeptRun reads
// record.tsv and mix.wav back, so their names and formats must stay in step with it.
std::vector<RunFile> CRunReviewer::RunFiles() const {
    const CRunRecord& run = m_review.Record();
    const COutputKeeper& out = m_review.Output();
    std::vector<RunFile> files;
    const std::uint64_t first = out.FirstKept();
    std::vector<std::int16_t> mix;
    out.Copy(first, out.Total() - first, mix);
    files.push_back({"mix.wav", WaveBytes(mix.data(), mix.size())});
    // Every call taken, as the log numbers them; those Stop cut off before
    // they were heard are not played, and say so.
    std::string log;
    char line[200];
    const std::uint64_t mixed = out.Total();
    std::set<std::string> heard;
    for (const PlayedCall& c : m_dlg.m_runWatch.Calls()) {
        const bool played = c.bBegun && HeardBy(c.nStartSample, mixed);
        // A set of normalised names, so a call played three times counts once in info.played.
        if (played) heard.insert(CCopyScorer::Normalise(c.strName));
        std::snprintf(line, sizeof line, "%6d  %s%s\n", c.nNumber, c.strName.c_str(),
                      played ? "" : "  (cut off by Stop: not played)");
        log += line;
    }
    files.push_back({"log.txt", log});
    RunInfo info;
    info.date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    // Taken from all the samples mixed, not just those kept, so a long run shows its full length:
    // 793800 samples are 72 s.
    info.seconds = static_cast<double>(mixed) / COutputKeeper::kSampleRate;
    info.stations = run.Setup().nStations;
    // Counted as the copy check counts them: each call once.
    info.played = static_cast<int>(heard.size());
    info.cutOff = CutOffByStop(m_dlg.m_runWatch.Calls(), mixed);
    info.mixFrom = first;
    // Decided when the run stopped, but the result is read now, so a later save takes the sheet's
    // result as it stands at that moment.
    if (m_bSheetUsed) {
        if (CCopySheet* sheet = ExistingSheet(m_dlg)) {
            const CopyResult& result = sheet->LastResult();
            files.push_back({"copy.txt", ScoreTable(result)});
            files.push_back({"copy.json", ScoreJsonText(result) + "\n"});
            // A sheet can count as used through its played total alone. Its two files are then
            // written, but the run is not marked as copied and its list entry shows no accuracy.
            info.copied = !result.entries.empty();
            info.accuracy = result.summary.accuracy;
        }
    }
    files.push_back({"stems.tsv", StemsTable(run, static_cast<std::int64_t>(first))});
    files.push_back({"record.tsv", RecordText(run)});
    files.push_back({"run.txt", RunInfoText(info)});
    return files;
}

// Asks for a parent folder and saves into a new folder inside it, named by the time to the second,
// so that saves made at different times stay apart.
void CRunReviewer::SaveRunAsked() {
    if (m_dlg.m_bRunning) {
        // Held in a named string because c_str() must stay valid while the box is up.
        const std::string text = tr("Stop the pileup before saving the run.").toStdString();
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString parent = QFileDialog::getExistingDirectory(
        &m_dlg, tr("Save run: choose a folder"), QString::fromStdString(StartFolder("save-run")));
    if (parent.isEmpty()) return;
    std::string keepError;
    // Failing to remember the folder is only logged, since the save itself does not depend on it.
    if (!KeepFolder("save-run", parent.toStdString(), keepError))
        std::fprintf(stderr, "voxhive: %s\n", keepError.c_str());
    const QString name = "voxhive-run-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QString folder = QDir(parent).filePath(name);
    std::string error;
    if (!SaveRun(folder.toStdString(), error)) {
        const std::string text =
            tr("The run could not be saved:\n%1").arg(QString::fromStdString(error)).toStdString();
        ShowMessageBox(&m_dlg, text.c_str(), kProgramName, MB_OK | MB_ICONWARNING);
        return;
    }
    // Not modal: the folder can be opened from it, and nothing waits for it.
    auto* box =
        new QMessageBox(QMessageBox::Information, QString::fromLatin1(kProgramName),
                        tr("The run was saved in\n%1").arg(folder), QMessageBox::Ok, &m_dlg);
    box->setObjectName("savedRunBox");
    // The box outlives this function, so it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* open = box->addButton(tr("&Open folder"), QMessageBox::ActionRole);
    // The folder is captured by value because the click comes after this function has returned.
    // With the box as context, the connection ends when the box does.
    connect(open, &QPushButton::clicked, box,
            [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    SetWindowOwnsKeys(box);
    box->open();
}

// Closes the review window on a plain Escape and swallows the key. Escape with a modifier, and all
// other events, go on to their usual handling.
bool CRunReviewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pWindow || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    m_pWindow->close();
    return true;
}

// The caller need not delete the result: the dialog owns it as its QObject parent.
CRunReviewer* AttachRunReview(CTrainerDlg& dlg) { return new CRunReviewer(dlg); }
