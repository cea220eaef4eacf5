// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopySheet.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "audio/WaveOutRing.h"
#include "platform/KeyboardHook.h"
#include "training/CCopyHistoryView.h"
#include "training/CopyMarks.h"
#include "training/ScoreReport.h"
#include "ui/CTrainerDlg.h"

namespace {

constexpr int kTopConfusions = 5;

QString VerdictColour(CopyVerdict verdict) {
    switch (verdict) {
        case CopyVerdict::Correct:
            return "#006400";
        case CopyVerdict::Dupe:
            return "#806000";
        case CopyVerdict::Busted:
            return "#b00000";
        case CopyVerdict::Phantom:
            break;
    }
    return "#6000a0";
}

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

CCopySheet::CCopySheet(CRunWatch& watch, QWidget* mainWindow, std::string historyPath)
    : QWidget(mainWindow, Qt::Window), m_watch(watch), m_history(std::move(historyPath)) {
    setWindowTitle(tr("Copy sheet"));
    setObjectName("copySheet");
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    layout->addWidget(m_pTabs);

    auto* copy = new QWidget(m_pTabs);
    auto* copyLayout = new QVBoxLayout(copy);
    m_pStatus =
        new QLabel(tr("Start a pileup, then type each call you copy and press Enter."), copy);
    m_pStatus->setWordWrap(true);
    copyLayout->addWidget(m_pStatus);
    m_pField = new QLineEdit(copy);
    m_pField->setObjectName("copyField");
    m_pField->setPlaceholderText(tr("Call copied"));
    m_pField->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/]*"), m_pField));
    m_pField->setMaxLength(20);
    m_pField->setEnabled(false);
    copyLayout->addWidget(m_pField);
    m_pShowVerdicts = new QCheckBox(tr("Show each verdict at once"), copy);
    copyLayout->addWidget(m_pShowVerdicts);
    m_pList = new QListWidget(copy);
    m_pList->setMaximumHeight(140);
    copyLayout->addWidget(m_pList);
    m_pResult = new QTextBrowser(copy);
    copyLayout->addWidget(m_pResult, 1);
    m_pTabs->addTab(copy, tr("&Copy"));

    m_pHistory = new CCopyHistoryView(m_pTabs);
    m_pTabs->addTab(m_pHistory, tr("&History"));

    for (auto [control, text] : std::initializer_list<std::pair<QWidget*, QString>>{
             {m_pField, tr("Type a call you copied (letters, digits and /): Enter enters it")},
             {m_pShowVerdicts,
              tr("Show each entry's verdict (correct, busted, dupe or phantom) as it is made")},
             {m_pList, tr("Your entries of this run, in the order you made them")},
             {m_pResult, tr("The run's result, shown at Stop")}}) {
        control->setToolTip(text);
        control->setAccessibleDescription(text);
    }

    connect(m_pField, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = m_pField->cursorPosition();
        m_pField->setText(text.toUpper());
        m_pField->setCursorPosition(cursor);
    });
    connect(m_pField, &QLineEdit::returnPressed, this, [this] {
        Enter(m_pField->text());
        m_pField->clear();
    });
    connect(m_pShowVerdicts, &QCheckBox::toggled, this, [this] { RefreshList(); });

    resize(340, 600);
    // Space, Enter and Tab typed here are the sheet's, not the recorder's.
    SetWindowOwnsKeys(this);
    watch.SetObserver(this);

    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    m_history.Load(records, warnings);
    m_pHistory->ShowHistory(records, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "voxhive: %s\n", w.c_str());
}

void CCopySheet::ShowBeside() {
    auto* main = parentWidget();
    if (main && !isVisible()) {
        const QRect frame = main->frameGeometry();
        const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const int gap = 8;
        const int right = frame.right() + 1 + gap;
        const int left = frame.left() - gap - width();
        int x = right;
        if (room.isValid() && right + width() > room.right() + 1) {
            // Left of the main window when there is no room to its right; on
            // a screen too small for either, the side with more room.
            if (left >= room.left() || frame.left() - room.left() > room.right() - frame.right())
                x = std::max(left, room.left());
            else
                x = room.right() + 1 - width();
        }
        int y = frame.top();
        if (room.isValid()) y = std::max(room.top(), std::min(y, room.bottom() + 1 - height()));
        move(x, y);
    }
    show();
    raise();
    activateWindow();
    m_pField->setFocus();
}

void CCopySheet::OnRunStart(const RunStartInfo& info) {
    m_run = info;
    m_scorer = CCopyScorer();
    m_mixedNotHeard.clear();
    m_bCopying = true;
    m_pList->clear();
    m_pResult->clear();
    m_pTabs->setCurrentIndex(0);
    m_pField->setEnabled(true);
    // Typing goes to the field whenever the sheet is the active window.
    m_pField->setFocus();
    m_pStatus->setText(tr("Copying: type each call you hear and press Enter."));
    setWindowTitle(tr("Copy sheet"));
}

void CCopySheet::OnCallBegun(const PlayedCall& call) {
    m_mixedNotHeard.push_back(call);
    TakeHeardCalls();
}

void CCopySheet::TakeHeardCalls() {
    const std::uint64_t queued = static_cast<std::uint64_t>(kWaveBlockCount) * kBlockSamples;
    const std::uint64_t mixed = m_watch.SamplesMixed();
    size_t kept = 0;
    for (const PlayedCall& call : m_mixedNotHeard) {
        if (call.nStartSample + queued <= mixed) {
            m_scorer.AddPlayed(call.strName);
        } else {
            m_mixedNotHeard[kept++] = call;
        }
    }
    m_mixedNotHeard.resize(kept);
}

void CCopySheet::Enter(const QString& text) {
    if (!m_bCopying) return;
    TakeHeardCalls();
    if (!m_scorer.AddEntry(text.toStdString())) return;
    RefreshList();
    m_pList->scrollToBottom();
}

void CCopySheet::RefreshList() {
    const std::vector<ScoredEntry>& entries = m_scorer.Entries();
    const bool verdicts = m_pShowVerdicts->isChecked() || !m_bCopying;
    m_pList->clear();
    for (const ScoredEntry& e : entries) {
        QString text = QString::fromStdString(e.copied);
        auto* item = new QListWidgetItem(m_pList);
        if (verdicts) {
            text += "   " + QString::fromLatin1(VerdictName(e.verdict));
            if (e.verdict == CopyVerdict::Busted || e.verdict == CopyVerdict::Dupe)
                text += " (" + QString::fromStdString(e.played) + ")";
            item->setForeground(QColor(VerdictColour(e.verdict)));
        }
        item->setText(text);
    }
}

void CCopySheet::OnRunStop() {
    if (!m_bCopying) return;
    // The stop drops the blocks still queued: what they began was never heard.
    TakeHeardCalls();
    m_mixedNotHeard.clear();
    m_bCopying = false;
    m_pField->setEnabled(false);
    m_pField->clear();
    m_lastResult = m_scorer.Result();
    const CopyResult& result = m_lastResult;
    RefreshList();
    ShowResult(result);
    if (result.entries.empty()) {
        m_pStatus->setText(tr("Nothing was copied in this run: no session recorded."));
        return;
    }

    CopyHistoryRecord record;
    record.date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    record.stations = m_run.nStations;
    record.ssb = m_run.bSsb;
    record.qsb = m_run.bQsb;
    record.drift = m_run.bDrift;
    record.noise = m_run.bNoise;
    record.loop = m_run.bLoop;
    record.log = m_run.bLog;
    record.seconds = static_cast<double>(m_watch.SamplesMixed()) / 11025.0;
    record.summary = result.summary;
    record.confusions = result.confusions;
    std::string error;
    if (m_history.Append(record, error)) {
        m_strHistoryError.clear();
        m_pStatus->setText(tr("Session recorded in the history."));
    } else {
        m_strHistoryError = QString::fromStdString(error);
        m_pStatus->setText(tr("The session could not be recorded: %1").arg(m_strHistoryError));
    }
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    m_history.Load(records, warnings);
    m_pHistory->ShowHistory(records, warnings);
}

void CCopySheet::ShowResult(const CopyResult& r) {
    const CopySummary& s = r.summary;
    QString html;
    html += tr("<p><b>Accuracy %1%</b>: %2 correct, %3 busted, %4 phantom, %5 dupes; "
               "%6 of %7 played missed; %8 copied.</p>")
                .arg(QString::number(100.0 * s.accuracy, 'f', 0))
                .arg(s.correct)
                .arg(s.busted)
                .arg(s.phantom)
                .arg(s.dupes)
                .arg(s.missed)
                .arg(s.played)
                .arg(s.copied);
    html += "<table cellspacing=\"0\" cellpadding=\"2\"><tr><th align=\"left\">" + tr("Copied") +
            "</th><th align=\"left\">" + tr("Verdict") + "</th><th align=\"left\">" + tr("Played") +
            "</th></tr>";
    for (const ScoredEntry& e : r.entries) {
        html += "<tr><td><tt>" + MarkedCopyHtml(e) + "</tt></td><td><font color=\"" +
                VerdictColour(e.verdict) + "\">" + VerdictName(e.verdict) + "</font></td><td><tt>" +
                Html(e.played) + "</tt></td></tr>";
    }
    html += "</table>";
    if (!r.missedCalls.empty()) {
        QStringList calls;
        for (const std::string& c : r.missedCalls) calls << Html(c);
        html += "<p><b>" + tr("Missed:") + "</b> <tt>" + calls.join(" ") + "</tt></p>";
    }
    if (!r.confusions.empty()) {
        QStringList top;
        for (size_t i = 0; i < r.confusions.size() && i < kTopConfusions; ++i) {
            const Confusion& c = r.confusions[i];
            top << QString("<tt>%1&rarr;%2</tt> %3")
                       .arg(Html(c.played), Html(c.copied))
                       .arg(c.count);
        }
        html += "<p><b>" + tr("Misheard:") + "</b> " + top.join(", ") + "</p>";
    }
    m_pResult->setHtml(html);
    setWindowTitle(tr("Copy sheet - accuracy %1% (%2 of %3 played copied)")
                       .arg(QString::number(100.0 * s.accuracy, 'f', 0))
                       .arg(s.correct)
                       .arg(s.played));
}

QAction* AttachCopySheet(CTrainerDlg& dlg) {
    auto* action = new QAction(QStringLiteral("Copy &sheet..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &dlg,
                     [&dlg] { CopySheetOf(&dlg, dlg.m_runWatch)->ShowBeside(); });
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) {
        // Before the separator that leads to About.
        QAction* before = nullptr;
        const QList<QAction*> items = menu->actions();
        for (int i = items.size() - 1; i >= 0 && !before; --i) {
            if (items[i]->isSeparator()) before = items[i];
        }
        menu->insertAction(before, action);
    }
    return action;
}

CCopySheet* CopySheetOf(QWidget* mainWindow, CRunWatch& watch) {
    if (auto* sheet = mainWindow->findChild<CCopySheet*>(QString(), Qt::FindDirectChildrenOnly))
        return sheet;
    return new CCopySheet(watch, mainWindow, CCopyHistory::DefaultPath());
}
