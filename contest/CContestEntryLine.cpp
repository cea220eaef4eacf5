// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestEntryLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "contest/DescribeControl.h"

CContestEntryLine::CContestEntryLine(QWidget* page, std::function<void(int key)> pressed) {
    auto label = [page](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };
    m_pFieldRow = new QHBoxLayout;
    QBoxLayout* entry = m_pFieldRow;
    m_pCall = new QLineEdit(page);
    m_pCall->setObjectName("contestCall");
    m_pCall->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/?]*"), m_pCall));
    m_pCall->setMaxLength(20);
    m_pCall->setPlaceholderText(tr("Call"));
    m_pRst = new QLineEdit(QStringLiteral("59"), page);
    m_pRst->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-5][1-9]"), m_pRst));
    m_pRst->setMaxLength(2);
    m_pRst->setMaximumWidth(50);
    m_pNr = new QLineEdit(page);
    m_pNr->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_pNr));
    m_pNr->setMaxLength(5);
    m_pNr->setPlaceholderText(tr("Nr"));
    m_pNr->setMaximumWidth(90);
    QFont entryFont = m_pCall->font();
    entryFont.setPointSize(entryFont.pointSize() * 3 / 2);
    entryFont.setBold(true);
    for (QLineEdit* f : {m_pCall, m_pRst, m_pNr}) f->setFont(entryFont);
    entry->addWidget(label(tr("&Call"), m_pCall));
    entry->addWidget(m_pCall, 1);
    entry->addWidget(label(tr("&RST"), m_pRst));
    entry->addWidget(m_pRst);
    entry->addWidget(label(tr("N&r"), m_pNr));
    entry->addWidget(m_pNr);

    // Four a row: eight in one would set the window's least width. F9 to F12,
    // the operator's own, have keys only.
    m_pButtons = new QGridLayout;
    const struct {
        int key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {1, QT_TR_NOOP("F1 CQ"), QT_TR_NOOP("Call CQ: \"CQ contest\" and your call (F1)")},
        {2, QT_TR_NOOP("F2 Exchange"),
         QT_TR_NOOP("Send the call typed, then \"five nine\" and your number (F2)")},
        {3, QT_TR_NOOP("F3 TU"), QT_TR_NOOP("Send \"thank you\" and your call (F3)")},
        {4, QT_TR_NOOP("F4 My call"), QT_TR_NOOP("Send your own call (F4)")},
        {5, QT_TR_NOOP("F5 His call"), QT_TR_NOOP("Send the call typed alone (F5)")},
        {6, QT_TR_NOOP("F6 QSO B4"),
         QT_TR_NOOP("Tell a station you worked already: \"QSO before, thank you\" (F6)")},
        {7, QT_TR_NOOP("F7 QRZ?"), QT_TR_NOOP("Ask who is calling: \"QRZ?\" and your call (F7)")},
        {8, QT_TR_NOOP("F8 AGN?"), QT_TR_NOOP("Ask the station to repeat (F8)")},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.caption), page);
        button->setFocusPolicy(Qt::NoFocus);
        DescribeControl(button, tr(b.caption), tr(b.tip));
        const int key = b.key;
        QObject::connect(button, &QPushButton::clicked, page, [pressed, key] { pressed(key); });
        m_pButtons->addWidget(button, static_cast<int>(m_messageButtons.size()) / 4,
                              static_cast<int>(m_messageButtons.size()) % 4);
        m_messageButtons.push_back(button);
    }

    DescribeControl(m_pCall, tr("Call"),
                    tr("The call you copy (letters, digits, / and ? for a part you missed); Enter "
                       "sends what the QSO needs next, Space moves to Nr"));
    DescribeControl(m_pRst, tr("RST"), tr("The report you received (59)"));
    DescribeControl(m_pNr, tr("Nr"),
                    tr("The number you received; Enter logs the QSO and sends TU"));
    QObject::connect(m_pCall, &QLineEdit::textEdited, m_pCall, [this](const QString& text) {
        const int cursor = m_pCall->cursorPosition();
        m_pCall->setText(text.toUpper());
        m_pCall->setCursorPosition(cursor);
    });
}

QsoFields CContestEntryLine::Typed() const {
    QsoFields f;
    f.call = m_pCall->text().toUpper().toStdString();
    f.rst = m_pRst->text().toStdString();
    f.nr = m_pNr->text().toStdString();
    return f;
}

void CContestEntryLine::SetTyped(const QsoFields& fields) {
    m_pCall->setText(QString::fromStdString(fields.call).toUpper());
    if (!fields.rst.empty()) m_pRst->setText(QString::fromStdString(fields.rst));
    m_pNr->setText(QString::fromStdString(fields.nr));
}

void CContestEntryLine::Wipe() {
    m_pCall->clear();
    m_pNr->clear();
    m_pRst->setText("59");
    m_pCall->setFocus();
}

bool CContestEntryLine::Holds(const QWidget* widget) const {
    return widget && (widget == m_pCall || widget == m_pRst || widget == m_pNr);
}

void CContestEntryLine::FocusNumber() { m_pNr->setFocus(); }
void CContestEntryLine::FocusCall() { m_pCall->setFocus(); }
