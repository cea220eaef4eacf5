// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestResultView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTextBrowser>
#include <QValueAxis>
#include <algorithm>
#include <cstdio>
#include <string>

#include "contest/CContestEngine.h"
#include "contest/CContestEntryLine.h"
#include "contest/CContestHistory.h"
#include "contest/DescribeControl.h"
#include "training/CopyMarks.h"

namespace {

// Builds the widgets that show a session's log, score and rate, and turns the log's entries into
// their texts. SetColumns fixes which exchange fields the table has, and Cells makes each row in
// that same order. While the session runs, AddLogged appends one row without a verdict and
// ShowLive scores the log by itself; at the end ShowResult rebuilds the table from the checked log
// and writes the summary. Both score paths go through ShowRate to the histogram. The static
// methods only make texts, from what they are passed.
QString Elapsed(std::int64_t samples) {
    // Whole seconds, the rest cut off. Minutes do not roll over into hours: 4525 seconds read
    // 75:25.
    const int s = static_cast<int>(samples / CContestEngine::kSampleRate);
    return QString("%1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

const char* VerdictColour(QsoVerdict v) {
    switch (v) {
        case QsoVerdict::kOk:
            return "#006400";
        case QsoVerdict::kDup:
            return "#806000";
        case QsoVerdict::kNil:
            return "#b00000";
        // A wrong number and a wrong report share the colour after the switch.
        case QsoVerdict::kNr:
        case QsoVerdict::kRst:
            break;
    }
    return "#c05000";
}

// Pads to three digits at least: 7 gives 007, while 1234 stays as it is.
std::string Serial3(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace

CContestResultView::CContestResultView(QWidget* page) {
    m_pScore = new QLabel(page);
    m_pRate = new QLabel(page);
    // Wrapped: the rate's text would otherwise widen the window past the screen.
    for (QLabel* l : {m_pScore, m_pRate}) l->setWordWrap(true);

    // Made without a parent; it belongs to the page's layout only once the caller of LogRow adds
    // it there.
    m_pLogRow = new QHBoxLayout;
    m_pLog = new QTableWidget(0, 6, page);
    // These match the headings set next, so that Cells and the table agree even before SetColumns
    // is called.
    m_columns = {ExchangeField::kRst, ExchangeField::kSerial};
    m_pLog->setHorizontalHeaderLabels(
        {tr("Time"), tr("Call"), tr("RST"), tr("Nr"), tr("Verdict"), tr("Station sent")});
    m_pLog->verticalHeader()->setVisible(false);
    m_pLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pLog->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pLog->horizontalHeader()->setStretchLastSection(true);
    m_pLog->setFocusPolicy(Qt::NoFocus);
    m_pLogRow->addWidget(m_pLog, 3);

    m_pChart = new QChart;
    m_pChart->setTitle(tr("QSOs each 5 minutes"));
    m_pChart->legend()->hide();
    auto* series = new QBarSeries(m_pChart);
    m_pBars = new QBarSet(tr("QSOs"), series);
    series->append(m_pBars);
    // The series and each axis must be in the chart before attachAxis can join them.
    m_pChart->addSeries(series);
    auto* categories = new QBarCategoryAxis(m_pChart);
    m_pChart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    m_pBarAxis = new QValueAxis(m_pChart);
    m_pBarAxis->setLabelFormat("%d");
    // The same least height as ShowHistogram keeps, so a first few QSOs do not fill the whole
    // chart.
    m_pBarAxis->setRange(0, 5);
    m_pChart->addAxis(m_pBarAxis, Qt::AlignLeft);
    series->attachAxis(m_pBarAxis);
    auto* chartView = new QChartView(m_pChart, page);
    // Small margins and title: at the least height the bars must still show.
    m_pChart->setMargins(QMargins(2, 2, 2, 2));
    QFont title = m_pChart->titleFont();
    title.setPointSizeF(title.pointSizeF() * 0.85);
    m_pChart->setTitleFont(title);
    chartView->setMinimumSize(160, 100);
    chartView->setFocusPolicy(Qt::NoFocus);
    m_pLogRow->addWidget(chartView, 2);

    m_pSummary = new QTextBrowser(page);
    m_pSummary->setFocusPolicy(Qt::NoFocus);
    // Six lines at least, so that the score, the counts, the rate and the
    // busted calls read without scrolling at the window's first size; the
    // log and chart give way. It scrolls for more.
    m_pSummary->setMinimumHeight(m_pSummary->fontMetrics().lineSpacing() * 6 + 12);

    DescribeControl(m_pScore, tr("Score"),
                    tr("QSOs, prefixes and score (verified after the session)"));
    DescribeControl(m_pRate, tr("Rate"), tr("QSOs an hour over the last 10 QSOs and the session"));
    DescribeControl(m_pLog, tr("Log"),
                    tr("Your QSOs: time, call, report, number; after the session each verdict "
                       "and, for a wrong one, what the station really sent"));
    DescribeControl(chartView, tr("QSO histogram"), tr("QSOs in each five minutes of the session"));
    DescribeControl(m_pSummary, tr("Summary"),
                    tr("After the session: verified and raw score, rate, and the calls you "
                       "busted"));
}

// Takes the contest's fields as the columns between the call and the verdict. m_pContest is null
// for the plain report and serial, and otherwise points at the layout's own definition, which is
// not copied here and so must stay alive while this view uses it.
void CContestResultView::SetColumns(const CEntryLayout& layout) {
    m_pContest = layout.ReportAndSerial() ? nullptr : &layout.Contest();
    m_columns = layout.Columns();
    QStringList names = {tr("Time"), tr("Call")};
    for (ExchangeField f : m_columns) names << CContestEntryLine::Caption(f);
    names << tr("Verdict") << tr("Station sent");
    // The old rows go first, as their cells stand in the order of the former columns.
    m_pLog->setRowCount(0);
    m_pLog->setColumnCount(static_cast<int>(names.size()));
    m_pLog->setHorizontalHeaderLabels(names);
}

// The cells come in the order of SetColumns' headings. Unchecked, a row is two cells short, and
// its verdict and station columns stay empty.
QStringList CContestResultView::Cells(const LoggedQso& q, bool checked) const {
    QStringList cells = {Elapsed(q.atSample), QString::fromStdString(q.call)};
    for (ExchangeField f : m_columns) {
        std::string value = q.logged.Get(f);
        // Such an entry carries its report and number in rst and nr instead of in the fields, so
        // these two columns are taken from there.
        if (!q.fieldsLogged) {
            if (f == ExchangeField::kRst) value = q.rst;
            if (f == ExchangeField::kSerial) value = q.nr;
        }
        cells << QString::fromStdString(value);
    }
    if (checked) cells << QString::fromLatin1(LoggedVerdictWord(q)) << StationSent(q);
    return cells;
}

// What the station really sent, for a QSO that was not right.
QString CContestResultView::StationSent(const LoggedQso& q) const {
    // Nothing to correct for these two, so the cell stays empty.
    if (q.verdict == QsoVerdict::kOk || q.verdict == QsoVerdict::kDup) return QString();
    // The plain exchange, such as 59 007 for number 7. It is replaced by the partner's own
    // exchange when a contest is laid out and the partner is known.
    std::string sent = "59 " + Serial3(q.stationNr);
    if (m_pContest && !q.partner.call.empty())
        sent = ExchangeText(*m_pContest, q.partner, q.partner.sends);
    // For a wrong number or report the logged call stands, so the exchange alone is enough. With
    // kNil the station that was really worked is named before it, if there was one.
    if (q.verdict != QsoVerdict::kNil) return QString::fromStdString(sent);
    if (q.station.empty()) return QObject::tr("(no QSO with anyone)");
    return QString::fromStdString(q.station + " " + sent);
}

void CContestResultView::Clear() {
    m_pLog->setRowCount(0);
    m_pSummary->clear();
}

// The list of earlier QSOs must not hold this one, or it would be announced as a dupe of itself.
QString CContestResultView::AddLogged(const LoggedQso& q, const std::vector<LoggedQso>& before) {
    const int row = m_pLog->rowCount();
    m_pLog->insertRow(row);
    const QStringList cells = Cells(q, false);
    for (int c = 0; c < cells.size(); ++c) m_pLog->setItem(row, c, new QTableWidgetItem(cells[c]));
    m_pLog->scrollToBottom();
    // A dupe here is the very same call text anywhere earlier in the log; the exchange plays no
    // part.
    const bool dupe = std::any_of(before.begin(), before.end(),
                                  [&q](const LoggedQso& o) { return o.call == q.call; });
    // Skips the time and the call, so that cells such as 12:05, call, 599 and 001 leave 599 001 to
    // be spoken.
    const QString exchange = m_pContest ? cells.mid(2).join(' ') : QString::fromStdString(q.nr);
    return dupe ? tr("Logged %1 %2: dupe, worked before").arg(cells[1], exchange)
                : tr("Logged %1 %2").arg(cells[1], exchange);
}

void CContestResultView::ShowLive(const std::vector<LoggedQso>& logged, std::int64_t position) {
    // A copy, so that whatever the check writes into the entries stays out of the caller's log.
    std::vector<LoggedQso> log = logged;
    // Checked against nobody: only what the log alone says counts here.
    const ContestSummary s = CheckContestLog(log, {}, std::max<std::int64_t>(position, 1));
    // Dupes are taken off here, whereas ShowResult shows the full count with the verified one
    // beside it.
    m_pScore->setText(tr("QSOs %1   Prefixes %2   Score %3")
                          .arg(s.qsos - s.dupes)
                          .arg(s.rawPrefixes)
                          .arg(s.rawScore));
    ShowRate(s);
}

void CContestResultView::ShowRate(const ContestSummary& s) {
    m_pRate->setText(tr("Rate: last 10 %1/h, session %2/h")
                         .arg(QString::number(s.rateLast10, 'f', 0))
                         .arg(QString::number(s.ratePerHour, 'f', 0)));
    ShowHistogram(s.blocks);
}

void CContestResultView::ShowHistogram(const std::vector<int>& blocks) {
    std::vector<int> shown = blocks;
    // No blocks yet still gives one bar of height zero, so the chart has a category to show.
    if (shown.empty()) shown.push_back(0);
    // The cast holds because the constructor adds a category axis as the only horizontal one.
    auto* axis = static_cast<QBarCategoryAxis*>(m_pChart->axes(Qt::Horizontal).front());
    // Bars and labels are rebuilt only when the number of blocks changes. New bars start at zero
    // and get their heights in the loop below. Labels are the minute each block begins: three
    // blocks read 0, 5 and 10.
    if (m_pBars->count() != static_cast<int>(shown.size())) {
        m_pBars->remove(0, m_pBars->count());
        QStringList names;
        for (size_t i = 0; i < shown.size(); ++i) {
            names << QString::number(i * 5);
            m_pBars->append(0);
        }
        axis->setCategories(names);
    }
    int top = 5;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Only bars that differ are replaced, so a call with the same counts leaves the chart's
        // bars untouched.
        if (m_pBars->at(static_cast<int>(i)) != shown[i])
            m_pBars->replace(static_cast<int>(i), shown[i]);
        top = std::max(top, shown[i]);
    }
    // The axis ends at the highest bar but not below 5: counts of 3, 8 and 4 give 8, counts of 1
    // and 2 give 5.
    m_pBarAxis->setRange(0, top);
}

// Replaces the live rows with the checked ones, then writes score, rate and summary. The number
// returned is that of the calls listed as busted, which the summary structure does not supply and
// Spoken takes as its second argument.
int CContestResultView::ShowResult(const std::vector<LoggedQso>& checked, const ContestSummary& s,
                                   unsigned long lateBlocks) {
    m_pLog->setRowCount(0);
    for (const LoggedQso& q : checked) {
        const int row = m_pLog->rowCount();
        m_pLog->insertRow(row);
        const QStringList cells = Cells(q, true);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The verdict and what the station sent are the last two cells, however many fields
            // the contest has between.
            if (c >= cells.size() - 2) item->setForeground(QColor(VerdictColour(q.verdict)));
            m_pLog->setItem(row, c, item);
        }
    }
    m_pScore->setText(tr("QSOs %1   Verified %2   Prefixes %3   Score %4")
                          .arg(s.qsos)
                          .arg(s.verified)
                          .arg(s.prefixes)
                          .arg(s.score));
    ShowRate(s);
    QString html = "<p><b><big>" + tr("Verified score %1").arg(s.score) + "</big></b> (" +
                   tr("raw %1").arg(s.rawScore) + ")<br>" +
                   tr("%1 QSOs: %2 verified, %3 not in the station's log, %4 wrong number, "
                      "%5 wrong report, %6 dupes; %7 prefixes")
                       .arg(s.qsos)
                       .arg(s.verified)
                       .arg(s.nil)
                       .arg(s.nr)
                       .arg(s.rst)
                       .arg(s.dupes)
                       .arg(s.prefixes) +
                   "<br>" +
                   tr("Rate %1 QSOs an hour (last 10: %2)")
                       .arg(QString::number(s.ratePerHour, 'f', 0))
                       .arg(QString::number(s.rateLast10, 'f', 0)) +
                   "</p>";
    QStringList busted;
    for (const LoggedQso& q : checked) {
        if (!CContestHistory::Busted(q)) continue;
        // The marked copy is already HTML and goes in as it is; the station's call is plain text
        // and is escaped.
        busted << "<tt>" + MarkedCopyHtml(CContestHistory::BustedEntry(q)) + "</tt> (" +
                      QString::fromStdString(q.station).toHtmlEscaped() + ")";
    }
    if (!busted.isEmpty()) html += "<p><b>" + tr("Busted:") + "</b> " + busted.join(", ") + "</p>";
    if (lateBlocks > 0) html += "<p>" + tr("%1 blocks came late.").arg(lateBlocks) + "</p>";
    m_pSummary->setHtml(html);
    return static_cast<int>(busted.size());
}

// Picks one line by priority: the operator's own message, then a QSO in progress, then how many
// are calling, and last the hint to call CQ.
QString CContestResultView::Activity(const ContestSnapshot& snap,
                                     const std::vector<Transmission>& timeline, bool exchangeSent) {
    if (snap.operatorTransmitting) {
        // Searched from the newest entry back, so the text is that of his latest transmission.
        // With no such entry the callers decide.
        for (auto t = timeline.rbegin(); t != timeline.rend(); ++t)
            if (t->who == "operator") return tr("Sending %1").arg(QString::fromStdString(t->text));
    }
    int calling = 0;
    for (const CallerView& c : snap.callers) {
        // The first caller in a QSO settles the line, and those counted so far no longer matter.
        if (c.state == CallerState::kInQso) {
            const QString call = QString::fromStdString(c.call);
            return !exchangeSent ? tr("In QSO with %1: Enter sends the exchange").arg(call)
                                 : tr("In QSO with %1: waiting for his number").arg(call);
        }
        // Adds one only for a caller who is on the air now; one who is waiting between calls is
        // not counted.
        calling += c.transmitting && c.state == CallerState::kCalling;
    }
    if (calling > 0) return tr("%n calling", nullptr, calling);
    return tr("Listening: F1 or Enter on an empty call calls CQ");
}

QString CContestResultView::OverLine(const ContestSummary& s) {
    return tr("Session over: %1 QSOs, %2 verified.").arg(s.qsos).arg(s.verified);
}

QString CContestResultView::Spoken(const ContestSummary& s, int busted) {
    return tr("Session over. Verified score %1, raw %2. %3 QSOs: %4 verified, %5 dupes, %6 "
              "busted.")
        .arg(s.score)
        .arg(s.rawScore)
        .arg(s.qsos)
        .arg(s.verified)
        .arg(s.dupes)
        .arg(busted);
}

// With score 1200 and 38 of 40 verified, the name is followed by: score 1200 (38 of 40 QSOs
// verified).
QString CContestResultView::Title(const QString& title, const ContestSummary& s) {
    return tr("%1 - score %2 (%3 of %4 QSOs verified)")
        .arg(title)
        .arg(s.score)
        .arg(s.verified)
        .arg(s.qsos);
}
