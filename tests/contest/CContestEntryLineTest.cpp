// SPDX-License-Identifier: GPL-3.0-or-later
// The contest window's entry line laid out for each contest: the fields
// shown, Space moving through them, what they give the keys, and an entry
// set from outside.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "contest/CContestEntryLine.h"
#include "rules/ContestRegistry.h"

namespace {

class CContestEntryLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_entry =
            std::make_unique<CContestEntryLine>(&m_window, [this](int key) { m_pressed = key; });
        layout->addLayout(m_entry->Fields());
        m_window.show();
    }
    // The placeholders of the fields shown after the call, in their order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        QBoxLayout* row = m_entry->Fields();
        for (int i = 2; i < row->count(); ++i)
            if (auto* edit = qobject_cast<QLineEdit*>(row->itemAt(i)->widget()))
                out.push_back(edit->placeholderText().toStdString());
        return out;
    }
    std::vector<QLineEdit*> Edits() const {
        std::vector<QLineEdit*> out;
        QBoxLayout* row = m_entry->Fields();
        for (int i = 2; i < row->count(); ++i)
            if (auto* edit = qobject_cast<QLineEdit*>(row->itemAt(i)->widget()))
                out.push_back(edit);
        return out;
    }

    QWidget m_window;
    std::unique_ptr<CContestEntryLine> m_entry;
    int m_pressed = 0;
};

}  // namespace

TEST_F(CContestEntryLineTest, EachContestHasItsFieldsAndTheyGoToTheKeysInItsOrder) {
    if (!QFile::exists("/usr/share/hamradio-files/cty.dat")) GTEST_SKIP() << "no hamradio-files";
    const struct {
        const char* contest;
        const char* mycall;
        const char* call;  // typed: the fields follow its kind
        std::vector<std::string> shown;
        const char* typed;                // into the fields after the call, Space between
        std::vector<std::string> fields;  // what the keys get ({}: the RST and Nr)
    } cases[] = {
        {"wpx", "DL1ABC", "K1ABC", {"", "Nr"}, "14", {}},
        {"cqww", "DL1ABC", "K1ABC", {"", "Zone"}, "5", {"59", "5"}},
        {"naqp", "K1XX", "W2XYZ", {"Name", "State"}, "bob nj", {"BOB", "NJ"}},
        // A W/VE operator works DX, who send their power; in Germany's
        // contest a German sends his DOK, others a serial.
        {"arrldx", "K1XX", "DL2ABC", {"", "Power"}, "kw", {"59", "KW"}},
        {"wag", "G4AAA", "DL2ABC", {"", "DOK"}, "b06", {"59", "B06"}},
        {"wag", "G4AAA", "K1ABC", {"", "Nr"}, "12", {"59", "12"}},
        // Sweepstakes: one field, in any order, the call in it left out.
        {"ss", "K1XX", "W2XYZ", {"Exchange"}, "72 ct 123a", {"123", "A", "72", "CT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.call);
        m_entry->SetContest(*FindContest(c.contest), c.mycall);
        m_entry->Wipe();
        QTest::keyClicks(m_entry->Call(), c.call);
        EXPECT_EQ(Shown(), c.shown);
        // The first field for his exchange is never the report, which is given.
        m_entry->FocusNumber();
        QWidget* first = m_window.focusWidget();
        ASSERT_NE(first, m_entry->Rst());
        ASSERT_TRUE(m_entry->Holds(first));
        const bool whole = std::string(c.contest) == "ss";
        const QStringList words =
            whole ? QStringList{QString(c.typed) + " " + c.call} : QString(c.typed).split(' ');
        for (int i = 0; i < words.size(); ++i) {
            if (i > 0) m_entry->FocusNext();
            QTest::keyClicks(m_window.focusWidget(), words[i]);
        }
        const QsoFields typed = m_entry->Typed();
        EXPECT_EQ(typed.call, c.call);
        EXPECT_EQ(typed.fields, c.fields);
        EXPECT_TRUE(typed.Received());
        if (c.fields.empty()) {
            EXPECT_EQ(typed.nr, c.typed);
        }
    }
}

TEST_F(CContestEntryLineTest, SpaceGoesOnNeverBackAndAnEntryCanBeSetFromOutside) {
    m_entry->SetContest(*FindContest("naqp"), "K1XX");
    std::vector<QLineEdit*> edits = Edits();
    ASSERT_EQ(edits.size(), 2u);
    m_entry->FocusCall();
    m_entry->FocusNext();
    EXPECT_EQ(m_window.focusWidget(), edits[0]);
    m_entry->FocusNext();
    EXPECT_EQ(m_window.focusWidget(), edits[1]);
    m_entry->FocusNext();
    EXPECT_EQ(m_window.focusWidget(), edits[1]);
    // A part missing is not his exchange yet.
    QTest::keyClicks(edits[0], "bob");
    EXPECT_FALSE(m_entry->Typed().Received());

    // As a recogniser of the operator's speech would give it.
    QsoFields heard;
    heard.call = "w2xyz";
    heard.fields = {"mike", "oh"};
    m_entry->SetTyped(heard);
    EXPECT_EQ(m_entry->Call()->text(), "W2XYZ");
    const QsoFields typed = m_entry->Typed();
    EXPECT_EQ(typed.fields, (std::vector<std::string>{"MIKE", "OH"}));
    m_entry->Wipe();
    EXPECT_TRUE(m_entry->Call()->text().isEmpty());
    EXPECT_TRUE(edits[0]->text().isEmpty());
    EXPECT_EQ(m_entry->Rst()->text(), "59");

    // Back to the default contest: today's Call, RST and Nr.
    m_entry->SetContest(*FindContest("wpx"), "K1XX");
    edits = Edits();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0], m_entry->Rst());
    EXPECT_EQ(edits[1], m_entry->Nr());
    EXPECT_TRUE(m_entry->Typed().fields.empty());
}

// A call is taken only as long as the contest's log can hold it, so the
// Cabrillo columns never shift and Save log never fails on it.
TEST_F(CContestEntryLineTest, ACallLongerThanTheLogsColumnIsRefusedAsItIsTyped) {
    struct Case {
        const char* contest;
        int width;
    };
    for (const Case& c : {Case{"wpx", 13}, Case{"ss", 10}, Case{"naqp", 10}, Case{"cqww", 13}}) {
        m_entry->Wipe();
        m_entry->SetContest(*FindContest(c.contest), "K1XX");
        m_entry->Call()->setFocus();
        QTest::keyClicks(m_entry->Call(), "VP2E/DL1ABCD/P");
        EXPECT_EQ(m_entry->Call()->text().size(), c.width) << c.contest;
    }
}
