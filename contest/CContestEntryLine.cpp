// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CContestEntryLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "contest/DescribeControl.h"
#include "rules/ExchangeParser.h"

namespace {

// Builds the row of fields the operator types a QSO into and the grid of message buttons below it,
// and converts between the typed text and QsoFields. The layout, told the contest by SetContest,
// decides which fields follow the call: report and serial, a list that may change with the call
// typed, or one field for the whole exchange in any order. LayOut puts that choice on the row, and
// Shown gives it to the methods that read, fill or move the focus. Edits are made when first
// needed and then kept hidden for reuse, and this table gives their caption, accepted text and
// width.
struct FieldLook {
    ExchangeField field;
    const char* caption;
    const char* pattern;
    int width;
};
// No mnemonics: Space and Tab reach them, and the window's letters are taken.
constexpr FieldLook kLooks[] = {
    {ExchangeField::kCqZone, QT_TRANSLATE_NOOP("CContestWindow", "Zone"), "[0-9]{0,2}", 60},
    {ExchangeField::kItuZone, QT_TRANSLATE_NOOP("CContestWindow", "ITU zone"), "[0-9]{0,2}", 60},
    {ExchangeField::kState, QT_TRANSLATE_NOOP("CContestWindow", "State"), "[A-Za-z0-9]{0,5}", 80},
    {ExchangeField::kPower, QT_TRANSLATE_NOOP("CContestWindow", "Power"), "[A-Za-z0-9]{0,5}", 80},
    {ExchangeField::kName, QT_TRANSLATE_NOOP("CContestWindow", "Name"), "[A-Za-z]{0,12}", 120},
    {ExchangeField::kPrecedence, QT_TRANSLATE_NOOP("CContestWindow", "Prec"), "[A-Za-z]?", 40},
    {ExchangeField::kCheck, QT_TRANSLATE_NOOP("CContestWindow", "Check"), "[0-9]{0,2}", 50},
    {ExchangeField::kSection, QT_TRANSLATE_NOOP("CContestWindow", "Section"), "[A-Za-z]{0,4}", 70},
    {ExchangeField::kClass, QT_TRANSLATE_NOOP("CContestWindow", "Class"), "[0-9A-Za-z]{0,3}", 60},
    {ExchangeField::kDok, QT_TRANSLATE_NOOP("CContestWindow", "DOK"), "[A-Za-z0-9]{0,6}", 80},
    {ExchangeField::kSociety, QT_TRANSLATE_NOOP("CContestWindow", "Society"), "[A-Za-z0-9]{0,8}",
     90},
};

}  // namespace

CContestEntryLine::CContestEntryLine(QWidget* page, std::function<void(int key)> pressed)
    : m_pPage(page) {
    m_pFieldRow = new QHBoxLayout;
    m_pCall = new QLineEdit(page);
    m_pCall->setObjectName("contestCall");
    m_pCall->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9/?]*"), m_pCall));
    m_pCall->setMaxLength(20);
    m_pCall->setPlaceholderText(tr("Call"));
    m_pRst = new QLineEdit(QStringLiteral("59"), page);
    // Two digits from 11 to 59 with no zero in the second place: "59" fits, "50" does not.
    m_pRst->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-5][1-9]"), m_pRst));
    m_pRst->setMaxLength(2);
    m_pRst->setMaximumWidth(50);
    m_pNr = new QLineEdit(page);
    m_pNr->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_pNr));
    m_pNr->setMaxLength(5);
    m_pNr->setPlaceholderText(tr("Nr"));
    m_pNr->setMaximumWidth(90);
    QFont entryFont = m_pCall->font();
    // Half as large again, in whole points: 9 gives 27 / 2 = 13.
    entryFont.setPointSize(entryFont.pointSize() * 3 / 2);
    entryFont.setBold(true);
    for (QLineEdit* f : {m_pCall, m_pRst, m_pNr}) f->setFont(entryFont);
    // Entered here so that EditOf finds these two and never makes a second edit for the report or
    // the serial.
    m_edits[ExchangeField::kRst] = m_pRst;
    m_edits[ExchangeField::kSerial] = m_pNr;
    auto label = [page](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        l->setBuddy(buddy);
        return l;
    };
    m_pFieldRow->addWidget(label(tr("&Call"), m_pCall));
    m_pFieldRow->addWidget(m_pCall, 1);
    m_labels[m_pRst] = label(tr("&RST"), m_pRst);
    m_labels[m_pNr] = label(tr("N&r"), m_pNr);
    // Needs the labels above, as LayOut looks up each edit's label in m_labels. This is the row
    // until SetContest is called.
    LayOut({ExchangeField::kRst, ExchangeField::kSerial});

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
        // A click must not take the focus, or the operator would lose the place in the field being
        // typed.
        button->setFocusPolicy(Qt::NoFocus);
        DescribeControl(button, tr(b.caption), tr(b.tip));
        // Copied for the lambda, since the array b refers to is gone once the constructor returns.
        const int key = b.key;
        QObject::connect(button, &QPushButton::clicked, page, [pressed, key] { pressed(key); });
        // The count of buttons so far gives the cell, so the button is added to the list only
        // afterwards. F6 comes with five in the list: 5 / 4 is row 1, 5 % 4 is column 1.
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
    UpperAsTyped(m_pCall);
    // The fields follow the station typed, where the contest's differ by
    // kind (W/VE and DX, German and not).
    QObject::connect(m_pCall, &QLineEdit::textChanged, m_pCall, [this](const QString& text) {
        // With report and serial, or one field for everything, the edits shown don't depend on the
        // call, so there is nothing to lay out again.
        if (m_layout.ReportAndSerial() || m_layout.AnyOrder()) return;
        const std::vector<ExchangeField> fields = m_layout.FieldsFor(text.toStdString());
        // Only a changed list rebuilds the row; otherwise each letter of the call would take the
        // row apart and put it back.
        if (fields != m_fields) LayOut(fields);
    });
}

void CContestEntryLine::SetContest(const ContestDefinition& contest, const std::string& mycall) {
    // First, because both FieldsFor and LayOut go by the layout's contest.
    m_layout.SetContest(contest, mycall);
    // No longer than the log's call column: a call that could not be saved
    // is refused as it is typed, not when the log is written.
    m_pCall->setMaxLength(contest.cabrilloCallWidth);
    // Done even when the list of fields is the same as before, since the new contest may take them
    // in one field instead of several. The call is read after its length is set, as a longer one
    // already typed is cut by that.
    LayOut(m_layout.FieldsFor(m_pCall->text().toStdString()));
}

// RST and Nr are not in the table and are named here; a field in neither place shows its key.
QString CContestEntryLine::Caption(ExchangeField field) {
    if (field == ExchangeField::kRst) return tr("RST");
    if (field == ExchangeField::kSerial) return tr("Nr");
    for (const FieldLook& l : kLooks)
        if (l.field == field) return tr(l.caption);
    return QString::fromLatin1(ExchangeFieldKey(field));
}

// Returns the field's edit, making it with its label on the first request. It stays in m_edits
// from then on, so a field that leaves the row and comes back is the same widget with its text. A
// field missing from the table still gets an edit, but without a validator or a width limit.
QLineEdit* CContestEntryLine::EditOf(ExchangeField field) {
    auto it = m_edits.find(field);
    if (it != m_edits.end()) return it->second;
    const FieldLook* look = std::find_if(std::begin(kLooks), std::end(kLooks),
                                         [field](const FieldLook& l) { return l.field == field; });
    auto* edit = new QLineEdit(m_pPage);
    edit->setFont(m_pCall->font());
    const QString caption = Caption(field);
    if (look != std::end(kLooks)) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(look->pattern), edit));
        edit->setMaximumWidth(look->width);
    }
    edit->setPlaceholderText(caption);
    DescribeControl(edit, caption, tr("The %1 you received").arg(caption));
    UpperAsTyped(edit);
    // Lets the window see the keys of an edit made after the window was set up, such as Space and
    // Enter.
    edit->installEventFilter(m_pPage->window());
    auto* label = new QLabel(caption, m_pPage);
    label->setBuddy(edit);
    m_labels[edit] = label;
    m_edits[field] = edit;
    return edit;
}

CContestEntryLine::~CContestEntryLine() {
    if (m_pFieldRow && !m_pFieldRow->parent()) delete m_pFieldRow;
    if (m_pButtons && !m_pButtons->parent()) delete m_pButtons;
}

// Rebuilds the row after the call for the given fields. Any-order contests get the single field
// instead, made the first time one is chosen; the list is still kept in m_fields, because
// FillEmpty takes its words in that order.
void CContestEntryLine::LayOut(const std::vector<ExchangeField>& fields) {
    const bool whole = m_layout.AnyOrder() && !m_layout.ReportAndSerial();
    if (whole && !m_pWhole) {
        m_pWhole = new QLineEdit(m_pPage);
        m_pWhole->setFont(m_pCall->font());
        m_pWhole->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), m_pWhole));
        m_pWhole->setMaxLength(40);
        m_pWhole->setPlaceholderText(tr("Exchange"));
        DescribeControl(m_pWhole, tr("Exchange"),
                        tr("His whole exchange, in any order: number and precedence, check and "
                           "section (\"123A 72 CT\")"));
        UpperAsTyped(m_pWhole);
        m_pWhole->installEventFilter(m_pPage->window());
        m_labels[m_pWhole] = new QLabel(tr("Exchange"), m_pPage);
        m_labels[m_pWhole]->setBuddy(m_pWhole);
    }
    // The call and its label stay; all after them go and come back in order.
    // takeAt hands the item over: the widget stays, its item is deleted.
    while (m_pFieldRow->count() > 2) delete m_pFieldRow->takeAt(2);
    // Hides every edit made so far, not just those taken off the row: a widget out of its layout
    // would otherwise stay visible where it last stood.
    for (auto& [edit, label] : m_labels) {
        edit->hide();
        label->hide();
    }
    m_fields = fields;
    std::vector<QLineEdit*> shown;
    if (whole) {
        shown.push_back(m_pWhole);
    } else {
        for (ExchangeField f : fields) shown.push_back(EditOf(f));
    }
    for (QLineEdit* edit : shown) {
        m_pFieldRow->addWidget(m_labels[edit]);
        // The single field stretches by 2 against the call's 1, so it gets the larger share of
        // spare width; the others don't stretch.
        m_pFieldRow->addWidget(edit, whole ? 2 : 0);
        m_labels[edit]->show();
        edit->show();
    }
    // Edits are created in the order contests need them, so the Tab order is chained anew to
    // follow the row from the call on.
    QWidget* previous = m_pCall;
    for (QLineEdit* edit : shown) {
        QWidget::setTabOrder(previous, edit);
        previous = edit;
    }
}

// The edits after the call, in row order. The any-order case must return first: LayOut then fills
// m_fields without making an edit for each, and at() would throw for a field that has none.
// Otherwise LayOut has called EditOf for each one.
std::vector<QLineEdit*> CContestEntryLine::Shown() const {
    std::vector<QLineEdit*> out;
    if (m_layout.AnyOrder() && !m_layout.ReportAndSerial()) return {m_pWhole};
    for (ExchangeField f : m_fields) out.push_back(m_edits.at(f));
    return out;
}

// The report and number are always read, even when their edits are hidden. The list of fields is
// filled only for contests that send more than these, and stays empty otherwise.
QsoFields CContestEntryLine::Typed() const {
    QsoFields f;
    f.call = m_pCall->text().toUpper().toStdString();
    f.rst = m_pRst->text().toStdString();
    f.nr = m_pNr->text().toStdString();
    if (m_layout.ReportAndSerial()) return f;
    if (m_layout.AnyOrder()) {
        // What was typed is sorted into fields by what this sender would send, then listed in
        // FieldsFor order, so the values stand in the same places as when each field has its own
        // edit.
        const StationRecord sender = m_layout.Place(f.call);
        const std::vector<ExchangeField> fields = m_layout.FieldsFor(f.call);
        const ParsedExchange parsed =
            ParseAnyOrder(m_layout.Contest(), sender, m_pWhole->text().toStdString());
        for (ExchangeField field : fields) f.fields.push_back(parsed.exchange.Get(field));
        return f;
    }
    for (const QLineEdit* edit : Shown()) f.fields.push_back(edit->text().toUpper().toStdString());
    return f;
}

void CContestEntryLine::SetTyped(const QsoFields& fields) {
    // The call goes first: its textChanged may lay out other fields, and Shown below must give
    // those of the new call.
    m_pCall->setText(QString::fromStdString(fields.call).toUpper());
    if (!fields.rst.empty()) m_pRst->setText(QString::fromStdString(fields.rst));
    m_pNr->setText(QString::fromStdString(fields.nr));
    // An empty list leaves the fields after the call alone, apart from the report and number set
    // above.
    if (fields.fields.empty()) return;
    const std::vector<QLineEdit*> shown = Shown();
    if (m_layout.AnyOrder() && !m_layout.ReportAndSerial()) {
        QStringList words;
        // Empty values are dropped, so "123", "A", "", "72", "CT" becomes "123 A 72 CT" without a
        // double space.
        for (const std::string& w : fields.fields)
            if (!w.empty()) words << QString::fromStdString(w);
        m_pWhole->setText(words.join(' '));
        return;
    }
    // Stops at the shorter of the two lists, so surplus values are ignored and surplus edits keep
    // their text.
    for (std::size_t i = 0; i < shown.size() && i < fields.fields.size(); ++i)
        shown[i]->setText(QString::fromStdString(fields.fields[i]).toUpper());
}

// Adds what is known without replacing anything typed. In the any-order field that means all or
// nothing: once it holds text, it is left alone rather than mixed with known words. Contests with
// report and serial alone get nothing.
void CContestEntryLine::FillEmpty(const Exchange& known) {
    if (m_layout.ReportAndSerial()) return;
    if (m_layout.AnyOrder()) {
        if (!m_pWhole->text().isEmpty()) return;
        QStringList words;
        for (ExchangeField f : m_fields)
            if (known.Has(f)) words << QString::fromStdString(known.Get(f));
        m_pWhole->setText(words.join(' '));
        return;
    }
    for (ExchangeField f : m_fields) {
        QLineEdit* edit = m_edits.at(f);
        if (edit->text().isEmpty() && known.Has(f))
            edit->setText(QString::fromStdString(known.Get(f)));
    }
}

void CContestEntryLine::Wipe() {
    // Clearing the call may lay out the fields again and add edits to m_labels, so it comes before
    // the loop over that map.
    m_pCall->clear();
    // Hidden edits are cleared too, or their old text would come back with them for a later call.
    // The report is among them, which is why 59 is set after the loop.
    for (auto& [edit, label] : m_labels) edit->clear();
    m_pRst->setText("59");
    m_pCall->setFocus();
}

bool CContestEntryLine::Holds(const QWidget* widget) const {
    if (!widget) return false;
    if (widget == m_pCall) return true;
    const std::vector<QLineEdit*> shown = Shown();
    return std::find(shown.begin(), shown.end(), widget) != shown.end();
}

// With RST and Zone shown this goes to Zone; with the report alone the focus stays where it is.
void CContestEntryLine::FocusNumber() {
    for (QLineEdit* edit : Shown()) {
        if (edit == m_pRst) continue;
        edit->setFocus();
        return;
    }
}

void CContestEntryLine::FocusNext() {
    const std::vector<QLineEdit*> shown = Shown();
    // The call is not in Shown, so from there, or from a widget outside the entry, the search ends
    // at end() and FocusNumber skips the report. From RST it goes to the next field, and the last
    // one keeps the focus.
    const auto at = std::find(shown.begin(), shown.end(), m_pPage->window()->focusWidget());
    if (at == shown.end() || at + 1 == shown.end()) {
        // From the call (or the last field, which keeps it).
        if (at == shown.end()) FocusNumber();
        return;
    }
    (*(at + 1))->setFocus();
}

bool CContestEntryLine::TakesSpaces(const QWidget* widget) const {
    // m_pWhole is null until an any-order contest has been laid out; up to then no field takes
    // spaces.
    return widget && m_pWhole && widget == static_cast<const QWidget*>(m_pWhole);
}

void CContestEntryLine::FocusCall() { m_pCall->setFocus(); }
