// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CRunReviewer.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "access/CAnnouncer.h"
#include "library/WaveReader.h"
#include "platform/KeyboardHook.h"
#include "platform/MessageBox.h"
#include "review/CReviewPanel.h"
#include "review/ReviewFiles.h"
#include "training/CCopySheet.h"
#include "training/ScoreReport.h"
#include "ui/CTrainerDlg.h"
#include "workspace/CWindowPlacer.h"

namespace {
// Heard around a call played in the mix.
constexpr std::uint64_t kMixMargin = 11025;

void AddBeforeAbout(CTrainerDlg& dlg, QAction* action) {
    dlg.addAction(action);
    QMenu* menu = dlg.SystemMenu();
    if (!menu) return;
    // Before the separator that leads to About.
    QAction* before = nullptr;
    const QList<QAction*> items = menu->actions();
    for (int i = items.size() - 1; i >= 0 && !before; --i)
        if (items[i]->isSeparator()) before = items[i];
    menu->insertAction(before, action);
}

CCopySheet* ExistingSheet(CTrainerDlg& dlg) {
    return dlg.findChild<CCopySheet*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

CRunReviewer::CRunReviewer(CTrainerDlg& dlg)
    : QObject(&dlg), m_dlg(dlg), m_regenerator(ReadCallSamples) {
    setObjectName("runReviewer");
    dlg.m_runWatch.AddObserver(&m_review);
    m_review.m_onStop = [this] { RunStopped(); };

    m_pReviewAction = new QAction(QStringLiteral("&Review run..."), &dlg);
    m_pReviewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    m_pReviewAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_pReviewAction, &QAction::triggered, this,
            [this] { CWindowPlacer::ShowBeside(Window()); });
    AddBeforeAbout(dlg, m_pReviewAction);

    m_pSaveAction = new QAction(QStringLiteral("Save r&un..."), &dlg);
    connect(m_pSaveAction, &QAction::triggered, this, [this] { SaveRunAsked(); });
    AddBeforeAbout(dlg, m_pSaveAction);
}

CRunReviewer::~CRunReviewer() {
    m_player.Stop();
    m_dlg.m_runWatch.RemoveObserver(&m_review);
}

QString CRunReviewer::KeptNote() const {
    const COutputKeeper& out = m_review.Output();
    QString note = tr("The mix of the last run is kept for hearing calls in it: at most its last "
                      "%1 minutes (about %2 MB).")
                       .arg(COutputKeeper::kMaxSeconds / 60)
                       .arg(out.Capacity() * 2 / 1000000);
    if (out.FirstKept() > 0)
        note += " " + tr("This run was longer: its first %1 s are no longer kept.")
                          .arg(QString::number(out.FirstKept() / 11025.0, 'f', 0));
    return note;
}

CReviewPanel* CRunReviewer::Window() {
    if (!m_pWindow) {
        m_pWindow = new CReviewPanel(&m_dlg);
        m_pWindow->setWindowFlags(Qt::Window);
        m_pWindow->setWindowTitle(tr("Review run"));
        m_pWindow->setObjectName("reviewWindow");
        m_pWindow->layout()->setContentsMargins(8, 8, 8, 8);
        CWindowPlacer::Manage(m_pWindow, &m_dlg, "review", QSize(520, 420));
        SetWindowOwnsKeys(m_pWindow);
        m_pWindow->installEventFilter(this);
        CReviewPanel* panel = m_pWindow;
        panel->m_onPlay = [this, panel](size_t i, bool inMix) { PlayFrom(panel, i, inMix); };
        Refresh(panel);
    }
    return m_pWindow;
}

void CRunReviewer::Refresh(CReviewPanel* panel) {
    if (!panel) return;
    panel->Show(m_review.Record(), KeptNote());
    panel->SetStatus(m_review.Record().Empty() ? tr("No run yet: start a pileup, then stop it.")
                                               : QString());
}

void CRunReviewer::RunStopped() {
    Refresh(m_pWindow);
    CCopySheet* sheet = ExistingSheet(m_dlg);
    m_bSheetUsed =
        sheet && (!sheet->LastResult().entries.empty() || sheet->LastResult().summary.played > 0);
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
}

void CRunReviewer::PlayFrom(CReviewPanel* panel, size_t index, bool inMix) {
    std::string error;
    QString status;
    if (Play(index, inMix, error)) {
        const ReviewedSound& s = m_review.Record().Sounds()[index];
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
        const std::uint64_t from = s.nStartSample > kMixMargin ? s.nStartSample - kMixMargin : 0;
        const std::uint64_t end =
            s.nStartSample + static_cast<std::uint64_t>(s.sound.nSamples) + kMixMargin;
        if (out.Copy(from, end - from, samples) == 0) {
            error = "that part of the mix is no longer kept";
            return 0;
        }
    } else if (!m_regenerator.Regenerate(run, index, samples, error)) {
        return 0;
    }
    return m_player.Play(samples, error);
}

int CRunReviewer::SaveRun(const std::string& folder, std::string& error) {
    const CRunRecord& run = m_review.Record();
    const COutputKeeper& out = m_review.Output();
    if (run.Empty() && out.Total() == 0) {
        error = "there is no run to save yet";
        return 0;
    }
    std::vector<RunFile> files;
    const std::uint64_t first = out.FirstKept();
    std::vector<std::int16_t> mix;
    out.Copy(first, out.Total() - first, mix);
    files.push_back({"mix.wav", WaveBytes(mix.data(), mix.size())});
    std::string log;
    char line[160];
    for (const PlayedCall& c : m_dlg.m_runWatch.Calls()) {
        std::snprintf(line, sizeof line, "%6d  %s\n", c.nNumber, c.strName.c_str());
        log += line;
    }
    files.push_back({"log.txt", log});
    if (m_bSheetUsed) {
        if (CCopySheet* sheet = ExistingSheet(m_dlg)) {
            files.push_back({"copy.txt", ScoreTable(sheet->LastResult())});
            files.push_back({"copy.json", ScoreJsonText(sheet->LastResult()) + "\n"});
        }
    }
    files.push_back({"stems.tsv", StemsTable(run, static_cast<std::int64_t>(first))});
    return WriteRunFolder(folder, files, error);
}

void CRunReviewer::SaveRunAsked() {
    if (m_dlg.m_bRunning) {
        ShowMessageBox(&m_dlg, "Stop the pileup before saving the run.", nullptr,
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString parent = QFileDialog::getExistingDirectory(
        &m_dlg, tr("Save run: choose a folder"), QDir::homePath());
    if (parent.isEmpty()) return;
    const QString name = "voxhive-run-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    std::string error;
    if (!SaveRun(QDir(parent).filePath(name).toStdString(), error)) {
        const std::string text = "The run could not be saved:\n" + error;
        ShowMessageBox(&m_dlg, text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    }
}

bool CRunReviewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pWindow || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    m_pWindow->close();
    return true;
}

CRunReviewer* AttachRunReview(CTrainerDlg& dlg) { return new CRunReviewer(dlg); }
