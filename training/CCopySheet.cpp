// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CCopySheet.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "access/CAnnouncer.h"
#include "platform/KeyboardHook.h"
#include "training/CCopyHistoryView.h"
#include "training/CopyMarks.h"
#include "training/HeardCalls.h"
#include "training/ScoreReport.h"
#include "ui/CTrainerDlg.h"
#include "workspace/CWindowPlacer.h"
#include "workspace/WindowMenu.h"

namespace {

// Takes down the calls a user types while a pileup plays, scores them and, at Stop, shows the
// result and adds the session to the history. The run watch drives it through OnRunStart,
// OnCallBegun and OnRunStop. A begun call waits in m_mixedNotHeard until TakeHeardCalls finds it
// heard and hands it to m_scorer, which judges each typed entry against the calls it holds by
// then. m_bCopying marks a run in progress: it lets entries in, holds verdicts back and keeps a
// stop from being handled twice. CopySheetOf makes the sheet when first asked for and finds it
// again afterwards.
constexpr int kTopConfusions = 5;

// The strings go both into QColor and into the colour attribute of rich text, so a new one must be
// a form that both read. The switch has no default, which lets a compiler warn when a verdict is
// added without a colour.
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

// Escapes plain text for the pages built in ShowResult, so that a character such as & or < shows
// as itself and is not read as markup.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

// Builds the widgets first and registers with the watch only afterwards, because the run callbacks
// use the widgets without checking them. The sheet keeps a reference to the watch, so the watch
// must outlive it.
CCopySheet::CCopySheet(CRunWatch& watch, QWidget* mainWindow, std::string historyPath)
    : QWidget(mainWindow, Qt::Window), m_watch(watch), m_history(std::move(historyPath)) {
    setWindowTitle(tr("Copy sheet"));
    setObjectName("copySheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_pTabs = new QTabWidget(this);
    // Its tab bar takes the focus itself; the widget around it is no stop.
    m_pTabs->setFocusPolicy(Qt::NoFocus);
    m_pTabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_pTabs);

    auto* copy = new QWidget(m_pTabs);
    m_pCopyLayout = new QVBoxLayout(copy);
    m_pCopyLayout->setContentsMargins(6, 6, 6, 6);
    m_pStatus =
        new QLabel(tr("Start a pileup, then type each call you copy and press Enter."), copy);
    m_pStatus->setWordWrap(true);
    m_pCopyLayout->addWidget(m_pStatus);
    auto* entryRow = new QHBoxLayout;
    m_pField = new QLineEdit(copy);
    m_pField->setObjectName("copyField");
    m_pField->setPlaceholderText(tr("Call copied"));
    // Lower case is let through here because the textEdited handler raises it afterwards. An empty
    // field also passes, so Enter on it still emits returnPressed; the scorer then turns the empty
    // entry down.
    m_pField->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/]*"), m_pField));
    // The same limit as CCopyScorer::kLongestCall, beyond which Judge gives a phantom without
    // searching. Change the two together.
    m_pField->setMaxLength(20);
    m_pField->setEnabled(false);
    entryRow->addWidget(m_pField, 1);
    m_pShowVerdicts = new QCheckBox(tr("Show each verdict at once"), copy);
    entryRow->addWidget(m_pShowVerdicts);
    m_pCopyLayout->addLayout(entryRow);

    // The result's summary is what is read first: large type.
    m_pSummary = new QLabel(copy);
    m_pSummary->setObjectName("copySummary");
    m_pSummary->setWordWrap(true);
    m_pSummary->setTextFormat(Qt::RichText);
    QFont big = m_pSummary->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    m_pSummary->setFont(big);
    m_pSummary->hide();
    m_pCopyLayout->addWidget(m_pSummary);

    // The entries and what was missed, side by side.
    auto* sides = new QHBoxLayout;
    auto* entriesSide = new QVBoxLayout;
    auto* entriesLabel = new QLabel(tr("Entries"), copy);
    entriesSide->addWidget(entriesLabel);
    // Two pages in one place: the plain list while copying, the table of verdicts once ShowResult
    // switches to it. OnRunStart switches back.
    m_pEntries = new QStackedWidget(copy);
    m_pList = new QListWidget(m_pEntries);
    m_pEntries->addWidget(m_pList);
    m_pResult = new QTextBrowser(m_pEntries);
    m_pResult->setObjectName("copyResult");
    m_pEntries->addWidget(m_pResult);
    entriesSide->addWidget(m_pEntries, 1);
    sides->addLayout(entriesSide, 3);
    auto* missedSide = new QVBoxLayout;
    missedSide->addWidget(new QLabel(tr("Missed and misheard"), copy));
    m_pMissed = new QTextBrowser(copy);
    m_pMissed->setObjectName("copyMissed");
    missedSide->addWidget(m_pMissed, 1);
    sides->addLayout(missedSide, 2);
    m_pCopyLayout->addLayout(sides, 2);
    m_pTabs->addTab(copy, tr("&Copy"));

    m_pHistory = new CCopyHistoryView(m_pTabs);
    m_pTabs->addTab(m_pHistory, tr("&History"));

    for (auto [control, text] : std::initializer_list<std::pair<QWidget*, QString>>{
             {m_pField, tr("Type a call you copied (letters, digits and /): Enter enters it")},
             {m_pShowVerdicts,
              tr("Show each entry's verdict (correct, busted, dupe or phantom) as it is made")},
             {m_pList, tr("Your entries of this run, in the order you made them")},
             {m_pResult, tr("Your entries with their verdicts, shown at Stop")},
             {m_pMissed, tr("The calls heard that you did not copy, and the characters you "
                            "misheard, shown at Stop")},
             {m_pSummary, tr("The run's result, shown at Stop")}}) {
        control->setToolTip(text);
        control->setAccessibleDescription(text);
    }

    m_pField->setAccessibleName(tr("Call copied"));
    m_pList->setAccessibleName(tr("Entries"));
    m_pResult->setAccessibleName(tr("Entries with their verdicts"));
    m_pMissed->setAccessibleName(tr("Missed and misheard"));
    m_pSummary->setAccessibleName(tr("Result"));

    connect(m_pField, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so it is put back for edits in the middle of a
        // call. The validator's characters keep their count in upper case, so the old position
        // still fits. textEdited is not emitted for setText, so this does not call itself.
        const int cursor = m_pField->cursorPosition();
        m_pField->setText(text.toUpper());
        m_pField->setCursorPosition(cursor);
    });
    connect(m_pField, &QLineEdit::returnPressed, this, [this] {
        // The text must be read before the field is cleared. The field is emptied even when the
        // entry is not kept.
        Enter(m_pField->text());
        m_pField->clear();
    });
    // Entries are judged when they are made, so switching this during a run only shows or hides
    // verdicts already given, for the earlier entries too.
    connect(m_pShowVerdicts, &QCheckBox::toggled, this, [this] { RefreshList(); });

    // Beside a main window centred on a 1366x768 screen, with the review
    // list under the result.
    CWindowPlacer::Manage(this, mainWindow, "copySheet", QSize(450, 680));
    // Space, Enter and Tab typed here are the sheet's, not the recorder's.
    SetWindowOwnsKeys(this);
    // From here on the watch can call the sheet, so everything the callbacks touch has to exist by
    // now.
    watch.SetObserver(this);

    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    m_history.Load(records, warnings);
    m_pHistory->ShowHistory(records, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "voxhive: %s\n", w.c_str());
}

void CCopySheet::ShowBeside() {
    CWindowPlacer::ShowBeside(this);
    // Outside a run the field is disabled and takes no focus; OnRunStart focuses it once it is
    // enabled.
    m_pField->setFocus();
}

void CCopySheet::keyPressEvent(QKeyEvent* event) {
    // As a dialog does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CCopySheet::OnRunStart(const RunStartInfo& info) {
    // Kept until the stop, when the run's settings are copied into the history record.
    m_run = info;
    // A new scorer drops the played calls, the entries and the search index together, so nothing
    // from the last run can match.
    m_scorer = CCopyScorer();
    m_mixedNotHeard.clear();
    m_bCopying = true;
    m_nCutOff = 0;
    m_pList->clear();
    m_pResult->clear();
    m_pMissed->clear();
    m_pSummary->clear();
    m_pSummary->hide();
    m_pEntries->setCurrentWidget(m_pList);
    m_pTabs->setCurrentIndex(0);
    // Must come before setFocus, since a disabled widget does not take the focus.
    m_pField->setEnabled(true);
    // Typing goes to the field whenever the sheet is the active window.
    m_pField->setFocus();
    m_pStatus->setText(tr("Copying: type each call you hear and press Enter."));
    setWindowTitle(tr("Copy sheet"));
}

void CCopySheet::OnCallBegun(const PlayedCall& call) {
    // A call is reported when it begins to be mixed, which can be before it is heard, so it waits
    // here. Calls that have become heard in the meantime are passed on at the same time.
    m_mixedNotHeard.push_back(call);
    TakeHeardCalls();
}

// Moves the heard calls to the scorer in the order they began and closes up the rest in place.
// With three waiting and only the second heard, the first stays in slot 0, the third moves to slot
// 1 and the list shrinks to 2. The write position never passes the read position, so no unread
// call is overwritten.
void CCopySheet::TakeHeardCalls() {
    // Read once, so that all the waiting calls are measured against the same moment.
    const std::uint64_t mixed = m_watch.SamplesMixed();
    size_t kept = 0;
    for (const PlayedCall& call : m_mixedNotHeard) {
        if (HeardBy(call.nStartSample, mixed)) {
            m_scorer.AddPlayed(call.strName);
        } else {
            m_mixedNotHeard[kept++] = call;
        }
    }
    m_mixedNotHeard.resize(kept);
}

void CCopySheet::Enter(const QString& text) {
    if (!m_bCopying) return;
    // Must come before AddEntry: an entry is judged only against calls the scorer already has, and
    // its verdict is not revised when more arrive.
    TakeHeardCalls();
    if (!m_scorer.AddEntry(text.toStdString())) return;
    RefreshList();
    m_pList->scrollToBottom();
    if (m_pShowVerdicts->isChecked() && m_pList->count() > 0)
        CAnnouncer::Announce(this, m_pList->item(m_pList->count() - 1)->text().simplified());
}

// Rebuilds the whole list from the scorer's entries, so it can be called at any time and the rows
// always follow the order of entry. Once m_bCopying is false the verdicts show whatever the box
// says.
void CCopySheet::RefreshList() {
    const std::vector<ScoredEntry>& entries = m_scorer.Entries();
    const bool verdicts = m_pShowVerdicts->isChecked() || !m_bCopying;
    m_pList->clear();
    for (const ScoredEntry& e : entries) {
        QString text = QString::fromStdString(e.copied);
        auto* item = new QListWidgetItem(m_pList);
        if (verdicts) {
            text += "   " + QCoreApplication::translate("CopyScore", VerdictName(e.verdict));
            // Only these two name the played call: a phantom has none, and a correct entry is
            // spelled the same as its call.
            if (e.verdict == CopyVerdict::Busted || e.verdict == CopyVerdict::Dupe)
                text += " (" + QString::fromStdString(e.played) + ")";
            item->setForeground(QColor(VerdictColour(e.verdict)));
        }
        item->setText(text);
    }
}

void CCopySheet::OnRunStop() {
    // A stop without a run in progress must not record the last session again.
    if (!m_bCopying) return;
    // The stop drops the blocks still queued: what they began was never heard.
    TakeHeardCalls();
    m_mixedNotHeard.clear();
    // Used only for a line in the summary; these calls do not enter the score.
    m_nCutOff = ::CutOffByStop(m_watch.Calls(), m_watch.SamplesMixed());
    // Cleared before RefreshList below, which shows all the verdicts only when copying is over.
    m_bCopying = false;
    m_pField->setEnabled(false);
    m_pField->clear();
    // Taken after the last heard calls were added, so those nobody copied count as missed.
    m_lastResult = m_scorer.Result();
    const CopyResult& result = m_lastResult;
    RefreshList();
    ShowResult(result);
    // The result is already on show at this point; only the history is left alone.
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
    // Turns samples into seconds: 661500 samples make 60 seconds.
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
    // Read back through Load rather than adding the record to the view, so the history page shows
    // what is stored, also when Append failed.
    std::vector<CopyHistoryRecord> records;
    std::vector<std::string> warnings;
    m_history.Load(records, warnings);
    m_pHistory->ShowHistory(records, warnings);
}

void CCopySheet::ShowResult(const CopyResult& r) {
    const CopySummary& s = r.summary;
    // The accuracy is kept as a fraction: 0.934 becomes "93". The last percent sign in "%1%" has
    // no digit after it, so arg() leaves it in the text.
    const QString accuracy = QString::number(100.0 * s.accuracy, 'f', 0);
    QString summary;
    if (r.entries.empty()) {
        summary = "<b><big>" + tr("Nothing was copied") + "</big></b>";
    } else {
        summary = "<b><big>" + tr("Accuracy %1%").arg(accuracy) + "</big></b><br>" +
                  tr("%1 correct, %2 busted, %3 phantom, %4 dupes in %5 entries")
                      .arg(s.correct)
                      .arg(s.busted)
                      .arg(s.phantom)
                      .arg(s.dupes)
                      .arg(s.copied);
    }
    summary += "<br>" + tr("Calls heard: %1, of them missed: %2").arg(s.played).arg(s.missed);
    if (m_nCutOff > 0)
        summary += "<br>" + tr("Taken but cut off by Stop before they were heard: %1 (not "
                               "counted)")
                                .arg(m_nCutOff);
    m_pSummary->setText(summary);
    m_pSummary->show();
    // Said when the sheet is up: the result arrives with Stop, not with a key here.
    if (isVisible()) {
        // The document strips the markup from the summary. Its line breaks are then replaced with
        // full stops, whichever break character they come back as, so that the lines are spoken as
        // separate sentences.
        QTextDocument plain;
        plain.setHtml(summary);
        QString said = plain.toPlainText();
        said.replace(QChar::LineSeparator, QStringLiteral(". "));
        CAnnouncer::Announce(this, said.replace('\n', QStringLiteral(". ")));
    }

    QString html = "<table cellspacing=\"0\" cellpadding=\"2\"><tr><th align=\"left\">" +
                   tr("Copied") + "</th><th align=\"left\">" + tr("Verdict") +
                   "</th><th align=\"left\">" + tr("Played") + "</th></tr>";
    for (const ScoredEntry& e : r.entries) {
        // MarkedCopyHtml's text goes in as markup, while the played call is plain text and is
        // escaped. For a phantom the last cell is empty.
        html += "<tr><td><tt>" + MarkedCopyHtml(e) + "</tt></td><td><font color=\"" +
                VerdictColour(e.verdict) + "\">" +
                QCoreApplication::translate("CopyScore", VerdictName(e.verdict)) +
                "</font></td><td><tt>" + Html(e.played) + "</tt></td></tr>";
    }
    html += "</table>";
    // With no entries the page is left blank instead of showing a table with headings alone.
    m_pResult->setHtml(r.entries.empty() ? QString() : html);
    m_pEntries->setCurrentWidget(m_pResult);

    QString missed = "<b>" + tr("Missed:") + "</b> ";
    if (r.missedCalls.empty()) {
        missed += tr("none");
    } else {
        QStringList calls;
        for (const std::string& c : r.missedCalls) calls << "<tt>" + Html(c) + "</tt>";
        missed += "<br>" + calls.join("<br>");
    }
    if (!r.confusions.empty()) {
        QStringList top;
        // Takes the first kTopConfusions in the order the result holds them; nothing is sorted
        // here.
        for (size_t i = 0; i < r.confusions.size() && i < kTopConfusions; ++i) {
            const Confusion& c = r.confusions[i];
            top << QString("<tt>%1</tt>&nbsp;&times;%2").arg(Html(ConfusionText(c))).arg(c.count);
        }
        missed += "<p><b>" + tr("Misheard:") + "</b><br>" + top.join("<br>") + "</p>";
    }
    m_pMissed->setHtml(missed);
    if (r.entries.empty()) {
        setWindowTitle(tr("Copy sheet - nothing copied"));
    } else {
        // Only correct entries count as copied here: with 10 played, 8 correct and 1 busted, the
        // title says 8 of 10.
        setWindowTitle(tr("Copy sheet - accuracy %1% (%2 of %3 played copied)")
                           .arg(accuracy)
                           .arg(s.correct)
                           .arg(s.played));
    }
}

QAction* AttachCopySheet(CTrainerDlg& dlg) {
    auto* action = new QAction(CCopySheet::tr("Copy &sheet..."), &dlg);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &dlg,
                     [&dlg] { CopySheetOf(&dlg, dlg.m_runWatch)->ShowBeside(); });
    // The shortcut works only for an action that belongs to a widget, so it is added to the dialog
    // itself and does not depend on there being a system menu.
    dlg.addAction(action);
    if (QMenu* menu = dlg.SystemMenu()) InsertBeforeAbout(*menu, action);
    return action;
}

// Returns the one sheet of this main window, making it on the first call. The sheet is a child of
// the window, which therefore owns it and is where later calls find it. The empty name matches a
// child of any name, and the watch is used only when the sheet is made.
CCopySheet* CopySheetOf(QWidget* mainWindow, CRunWatch& watch) {
    if (auto* sheet = mainWindow->findChild<CCopySheet*>(QString(), Qt::FindDirectChildrenOnly))
        return sheet;
    return new CCopySheet(watch, mainWindow, CCopyHistory::DefaultPath());
}
