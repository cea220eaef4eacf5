// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's aids: the partial calls, the dupe warning with the earlier
// QSO, and the exchange filled from the call history; each silent when off.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <fstream>

#include "contest/CContestAids.h"
#include "contest/CContestEntryLine.h"
#include "rules/ContestRegistry.h"

// Checks the logger's aids apart from any contest window. The partial search is called directly on
// a list of calls. The other tests put an entry line and the aids' line on one page, switch aids
// on with SetAids and hand in a call through CallTyped, then read the line's text or the entry's
// fields. SetAids comes before the CallTyped it is to affect, and the files it points at are
// written before that.
TEST(CContestAids, PartialsHoldWhatIsTypedShortestFirst) {
    // The list is deliberately unsorted: K1AB stands fourth but must come first as the shortest,
    // while K1ABD, W1ABC and K1ABC, equal in length, keep their order here.
    const std::vector<std::string> calls = {"DL1ABC", "K1ABD", "W1ABC", "K1AB", "K1ABC", "JA1XYZ"};
    const struct {
        const char* typed;
        std::size_t most;
        std::vector<std::string> found;
    } cases[] = {
        {"1AB", 10, {"K1AB", "K1ABD", "W1ABC", "K1ABC", "DL1ABC"}},
        {"K1AB?", 10, {"K1ABD", "K1ABC"}},
        {"?1ABC", 10, {"W1ABC", "K1ABC", "DL1ABC"}},
        {"1AB", 2, {"K1AB", "K1ABD"}},
        {"K", 10, {}},  // one character is not yet a partial
        {"ZZ9", 10, {}},
    };
    // A question mark stands for exactly one character, so "K1AB?" leaves out K1AB itself. The
    // match may begin anywhere: "?1ABC" finds DL1ABC through its L1ABC. The limit cuts after the
    // sorting, so a limit of 2 still gives K1AB.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CContestAids::Partials(calls, c.typed, c.most), c.found);
    }
}

class CContestAidsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_page);
        m_entry = std::make_unique<CContestEntryLine>(&m_page, [](int) {});
        layout->addLayout(m_entry->Fields());
        m_aids = std::make_unique<CContestAids>(&m_page);
        layout->addWidget(m_aids->Line());
        m_page.show();
        ASSERT_TRUE(m_dir.isValid());
    }
    std::string Write(const char* name, const std::string& text) {
        const std::string path = m_dir.filePath(name).toStdString();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << text;
        return path;
    }

    QTemporaryDir m_dir;
    QWidget m_page;
    // Declared after the page they are built on, so both are destroyed before it.
    std::unique_ptr<CContestEntryLine> m_entry;
    std::unique_ptr<CContestAids> m_aids;
};

TEST_F(CContestAidsTest, DupeAndPartialsAreSaidOnlyWhenOn) {
    LoggedQso before;
    before.call = "K1ABC";
    before.rst = "59";
    before.nr = "5";
    // 74 seconds at 11025 samples a second, shown below as 01:14.
    before.atSample = 74 * 11025;
    const std::vector<LoggedQso> log = {before};
    const std::string world = m_dir.path().toStdString();
    Write("MASTER.SCP", "# calls\nK1ABC\nK1ABD\nW9XYZ\n");

    // All off: nothing said, as the window has always been.
    m_aids->SetAids({}, "", world);
    m_aids->CallTyped("K1ABC", log, *m_entry);
    EXPECT_TRUE(m_aids->Line()->isHidden());

    ContestAids on;
    on.dupeWarning = true;
    m_aids->SetAids(on, "", world);
    m_aids->CallTyped("K1ABC", log, *m_entry);
    EXPECT_FALSE(m_aids->Line()->isHidden());
    EXPECT_EQ(m_aids->Line()->text(), "DUPE: K1ABC worked at 01:14 (59 5)");
    // A call not in the log must also take away the warning left by the call before.
    m_aids->CallTyped("K1ABD", log, *m_entry);
    EXPECT_TRUE(m_aids->Line()->isHidden());

    on.checkPartial = true;
    m_aids->SetAids(on, "", world);
    m_aids->CallTyped("1AB", log, *m_entry);
    EXPECT_EQ(m_aids->Line()->text(), "Check: K1ABC K1ABD");
    m_aids->CallTyped("K1ABC", log, *m_entry);
    // The full call is its own only partial here, as K1ABD does not contain it; the dupe comes
    // first on the line.
    EXPECT_EQ(m_aids->Line()->text(), "DUPE: K1ABC worked at 01:14 (59 5)   Check: K1ABC");
}

TEST_F(CContestAidsTest, TheHistoryFillsTheFieldsStillEmpty) {
    const std::string history =
        Write("history.txt", "!!Order!!,Call,Name,State\nW2XYZ,ZEKE,NJ\nK1ABC,BOB,CT\n");
    // The contest decides which exchange fields there are: two here, filled from the Name and
    // State columns.
    m_entry->SetContest(*FindContest("naqp"), "K1XX");
    ContestAids on;
    m_aids->SetAids(on, history);
    m_aids->Line()->setText("");
    m_entry->Call()->setText("W2XYZ");
    m_aids->CallTyped("W2XYZ", {}, *m_entry);
    EXPECT_EQ(m_entry->Typed().fields, (std::vector<std::string>{"", ""})) << "off: no fill";

    on.historyFill = true;
    m_aids->SetAids(on, history);
    m_aids->CallTyped("W2XYZ", {}, *m_entry);
    EXPECT_EQ(m_entry->Typed().fields, (std::vector<std::string>{"ZEKE", "NJ"}));
    // What the operator typed stays; only the empty fields are filled.
    m_entry->Wipe();
    m_entry->Call()->setText("K1ABC");
    // ROB differs from the history's BOB, so an overwritten field would show; the empty second one
    // takes CT.
    m_entry->SetTyped({"K1ABC", "", "", {"ROB", ""}});
    m_aids->CallTyped("K1ABC", {}, *m_entry);
    EXPECT_EQ(m_entry->Typed().fields, (std::vector<std::string>{"ROB", "CT"}));
    // A call not in it fills nothing.
    m_entry->Wipe();
    m_entry->Call()->setText("N0CALL");
    m_aids->CallTyped("N0CALL", {}, *m_entry);
    EXPECT_EQ(m_entry->Typed().fields, (std::vector<std::string>{"", ""}));
}
