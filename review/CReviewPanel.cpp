// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CReviewPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

// Lists a run's calls and passes each request to play one, by button, Enter or double click, to
// m_onPlay with the sound's index and the state of the mix box. Show rebuilds the rows from a
// CRunRecord; rows are sorted by log number, so each carries its sound's index in the record
// instead of relying on its position. Those indexes fit the record as it was when shown, so Show
// must run again once sounds have been removed or a new run started. The panel plays nothing
// itself, and a request is dropped while its callback is unset.
CReviewPanel::CReviewPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("reviewPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pRuns = new QComboBox(this);
    m_pRuns->setObjectName("reviewRuns");
    const QString runs = tr("The run to review: the last one, or one kept from before");
    m_pRuns->setToolTip(runs);
    m_pRuns->setAccessibleDescription(runs);
    m_pRuns->hide();
    // activated comes only from the user's choice, so SetRunChoices can refill the list and set
    // its index without calling back.
    connect(m_pRuns, &QComboBox::activated, this, [this](int choice) {
        if (m_onChooseRun) m_onChooseRun(choice);
    });
    layout->addWidget(m_pRuns);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName("reviewList");
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels(
        {QString(), tr("No."), tr("Call"), tr("At"), tr("Offset"), tr("Drift"), tr("Fading")});
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pList->header()->setStretchLastSection(false);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pList->setAccessibleName(tr("Calls of the last run"));
    m_pList->headerItem()->setText(kPlay, QString());
    // The column shows no title, so this role gives screen readers its name.
    m_pList->headerItem()->setData(kPlay, Qt::AccessibleTextRole, tr("Play"));
    // Enter on a row (or a double click) plays its call, as its button does.
    connect(m_pList, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // The index was stored by Show; a missing item gives an invalid QVariant and nothing
        // plays. m_pInMix is created further down, which is fine because the lambda reads it only
        // when a row is activated.
        const QVariant index = item ? item->data(kNumber, Qt::UserRole) : QVariant();
        if (index.isValid() && m_onPlay)
            m_onPlay(static_cast<size_t>(index.toULongLong()), m_pInMix->isChecked());
    });
    layout->addWidget(m_pList, 1);
    m_pInMix = new QCheckBox(tr("Play as it sat in the &mix"), this);
    layout->addWidget(m_pInMix);
    // Alt+M comes from the & before "mix" in the label, so the two texts must change together, in
    // translations too.
    const QString inMix = tr("Play the whole mix around the call, a second either side: Alt+M");
    m_pInMix->setToolTip(inMix);
    m_pInMix->setAccessibleDescription(inMix);
    const QString list =
        tr("Every call of the last run, in the log's order, with its character; Enter plays the "
           "call of the row");
    m_pList->setToolTip(list);
    m_pList->setAccessibleDescription(list);
    m_pKept = new QLabel(this);
    m_pKept->setWordWrap(true);
    layout->addWidget(m_pKept);
    m_pStatus = new QLabel(this);
    m_pStatus->setWordWrap(true);
    layout->addWidget(m_pStatus);
}

void CReviewPanel::SetStatus(const QString& text) { m_pStatus->setText(text); }

void CReviewPanel::ShowRunChoice(bool show) { m_pRuns->setVisible(show); }

// current counts from 0; -1 leaves no run selected.
void CReviewPanel::SetRunChoices(const QStringList& choices, int current) {
    m_pRuns->clear();
    m_pRuns->addItems(choices);
    m_pRuns->setCurrentIndex(current);
}

void CReviewPanel::Show(const CRunRecord& run, const QString& keptNote) {
    // The old rows' Play buttons go with them, and so do the indexes they captured from the run
    // shown before.
    m_pList->clear();
    m_pKept->setText(keptNote);
    // In the log's order, not the order they began.
    std::vector<size_t> calls;
    // Bursts are left out. What is collected is the place in Sounds(), which m_onPlay needs, not
    // the call's number.
    for (size_t i = 0; i < run.Sounds().size(); ++i)
        if (!run.Sounds()[i].sound.bNoise) calls.push_back(i);
    // Only the indexes move: sounds numbered 3, 1, 2 at places 0, 1, 2 give the order 1, 2, 0.
    // Calls with equal numbers stay in the order they began.
    std::stable_sort(calls.begin(), calls.end(), [&](size_t a, size_t b) {
        return run.Sounds()[a].nNumber < run.Sounds()[b].nNumber;
    });
    for (const size_t i : calls) {
        const ReviewedSound& s = run.Sounds()[i];
        const SoundRecord& r = s.sound;
        auto* item = new QTreeWidgetItem(m_pList);
        item->setText(kNumber, QString::number(s.nNumber));
        item->setData(kNumber, Qt::UserRole, static_cast<qulonglong>(i));
        item->setText(kCall, QString::fromStdString(s.strName));
        // Output samples over 11025 a second: sample 27563 shows as 2.5 s. The rate must match the
        // mixer's output, as in COutputKeeper::kSampleRate.
        item->setText(kAt,
                      QString::number(static_cast<double>(s.nStartSample) / 11025, 'f', 1) + " s");
        item->setText(kOffset, QString::number(r.dOffset, 'f', 0) + " Hz");
        item->setText(kDrift, QString::number(r.dDrift, 'f', 0) + " Hz/s");
        // Fading needs both a depth and a rate, so a zero in either shows as none. Depth is a
        // fraction: 0.3 at a rate of 0.25 shows as "30% 0.25 Hz".
        item->setText(kFading, r.dFadeDepth == 0 || r.dFadeRate == 0
                                   ? tr("none")
                                   : QString("%1% %2 Hz")
                                         .arg(QString::number(r.dFadeDepth * 100, 'f', 0))
                                         .arg(QString::number(r.dFadeRate, 'g', 3)));
        auto* play = new QPushButton(tr("Play"), m_pList);
        play->setMaximumWidth(play->fontMetrics().horizontalAdvance(play->text()) + 24);
        play->setObjectName("play" + QString::number(s.nNumber));
        // Keys play a row with Enter; Tab goes on past the list, not through
        // a button a row.
        play->setFocusPolicy(Qt::NoFocus);
        const QString tip = tr("Play call %1 alone, as that station sent it").arg(s.nNumber);
        play->setToolTip(tip);
        play->setAccessibleDescription(tip);
        play->setAccessibleName(
            tr("Play %1 %2").arg(s.nNumber).arg(QString::fromStdString(s.strName)));
        // i is captured by value, since the click comes long after this loop has ended.
        connect(play, &QPushButton::clicked, this, [this, i] {
            if (m_onPlay) m_onPlay(i, m_pInMix->isChecked());
        });
        // The tree takes ownership of the button, so it is not deleted here.
        m_pList->setItemWidget(item, kPlay, play);
    }
}
