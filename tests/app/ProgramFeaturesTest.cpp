// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program builds it: every shortcut it registers, in
// any of its windows, is in the manual.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "access/CKeysWindow.h"
#include "access/ProgramKeys.h"
#include "app/ProgramFeatures.h"
#include "contest/CContestWindow.h"
#include "contest/ContestWindowAttach.h"
#include "receiver/CReceiver.h"
#include "support/EngineFixture.h"
#include "support/WaveFiles.h"

namespace {

// The page as its reader sees the text: "\-" is a hyphen, font changes vanish.
std::string ManualText(const char* path) {
    std::ifstream in(path);
    std::stringstream raw;
    raw << in.rdbuf();
    std::string text;
    const std::string s = raw.str();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '-') {
            text += '-';
            ++i;
        } else if (s[i] == '\\' && i + 2 < s.size() && s[i + 1] == 'f') {
            i += 2;
        } else {
            text += s[i];
        }
    }
    return text;
}

// The bold lines that head the page's entries (".B Ctrl+K", ".BR Up , Down").
std::vector<std::string> KeyEntries(const std::string& manual) {
    std::vector<std::string> entries;
    std::istringstream lines(manual);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0) entries.push_back(line);
    return entries;
}

// Whether the entry names the key as a whole word: Ctrl+K, not Ctrl+KP.
bool Names(const std::string& entry, const std::string& key) {
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (size_t at = entry.find(key); at != std::string::npos; at = entry.find(key, at + 1)) {
        const size_t end = at + key.size();
        if ((at == 0 || !isWord(entry[at - 1])) && (end == entry.size() || !isWord(entry[end])))
            return true;
    }
    return false;
}

// Every key sequence of every action and shortcut object of every widget.
std::set<std::string> RegisteredShortcuts() {
    std::set<std::string> keys;
    auto add = [&keys](const QList<QKeySequence>& sequences) {
        for (const QKeySequence& k : sequences)
            if (!k.isEmpty()) keys.insert(k.toString(QKeySequence::PortableText).toStdString());
    };
    for (QWidget* w : QApplication::allWidgets()) {
        for (QAction* a : w->actions()) add(a->shortcuts());
        for (QAction* a : w->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            add(a->shortcuts());
        for (QShortcut* s : w->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
            add(s->keys());
    }
    return keys;
}

// The KEYS section as the reader sees its entries: for each subsection, the
// bold heads of its entries (".BR F1 \", \" F2" reads "F1, F2").
std::vector<std::pair<std::string, std::string>> ManualKeyHeads(const std::string& manual) {
    std::vector<std::pair<std::string, std::string>> heads;
    std::istringstream lines(manual);
    bool inKeys = false, afterTp = false;
    std::string window;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH ", 0) == 0) inKeys = line == ".SH KEYS";
        if (!inKeys) continue;
        if (line.rfind(".SS ", 0) == 0) window = line.substr(4);
        if (afterTp && (line.rfind(".B ", 0) == 0 || line.rfind(".BR ", 0) == 0)) {
            const bool alternating = line[2] == 'R';
            std::string rest = line.substr(alternating ? 4 : 3), head;
            if (!alternating) {
                head = rest;
            } else {
                // Words, a quoted one whole, run together as troff sets them.
                for (size_t i = 0; i < rest.size();) {
                    if (rest[i] == ' ') {
                        ++i;
                    } else if (rest[i] == '"') {
                        const size_t end = rest.find('"', i + 1);
                        head += rest.substr(i + 1, end - i - 1);
                        i = end + 1;
                    } else {
                        const size_t end = std::min(rest.find(' ', i), rest.size());
                        head += rest.substr(i, end - i);
                        i = end;
                    }
                }
            }
            heads.emplace_back(window, head);
        }
        afterTp = line == ".TP";
    }
    return heads;
}

// The main window as the program makes it, with its features, shown.
std::unique_ptr<CTrainerDlg> ShownMainWindow(CReceiver& receiver, const std::string& calls,
                                             bool openContest = false) {
    auto dlg = std::make_unique<CTrainerDlg>();
    g_pMainDlg = dlg.get();
    dlg->m_callFolderOverride = calls;
    dlg->m_attachReceiver = [&receiver, openContest](CTrainerDlg& d) {
        AttachProgramFeatures(d, receiver, openContest);
    };
    dlg->Create();
    dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    return dlg;
}

}  // namespace

// The Keys window's table and the manual's KEYS section list the same keys,
// window by window, in the same order; the window shows the table.
TEST(ProgramFeatures, TheKeysWindowListsWhatTheManualDoes) {
    std::vector<std::pair<std::string, std::string>> table;
    for (const ProgramKey& k : ProgramKeys()) table.emplace_back(k.window, k.keys);
    const auto manual = ManualKeyHeads(ManualText(VOXHIVE_SOURCE_DIR "/packaging/man/voxhive.1"));
    EXPECT_EQ(table, manual);

    CTempFolder config, calls;
    CMessageBoxRecorder boxes;
    CReceiver receiver(config.File("voxhive/receiver.conf"));
    auto dlg = ShownMainWindow(receiver, calls.Path());
    QTest::keyClick(dlg.get(), Qt::Key_Question, Qt::ControlModifier);
    PumpEvents();
    CKeysWindow* keys = CKeysWindow::Of(dlg.get());
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    ASSERT_EQ(keys->Table()->rowCount(), static_cast<int>(ProgramKeys().size()));
    EXPECT_EQ(keys->Table()->item(0, 1)->text(), "Space");
    QTest::keyClick(keys->Table(), Qt::Key_Escape);
    EXPECT_FALSE(keys->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    dlg.reset();
    g_pMainDlg = nullptr;
}

TEST(ProgramFeatures, EveryShortcutOfEveryWindowIsInTheManual) {
    CTempFolder config, calls;
    CMessageBoxRecorder boxes;
    CReceiver receiver(config.File("voxhive/receiver.conf"));
    auto dlg = ShownMainWindow(receiver, calls.Path());
    // The windows the shortcuts open may register shortcuts of their own.
    for (const std::string& key : RegisteredShortcuts()) {
        for (QAction* a : dlg->actions())
            if (a->shortcut().toString(QKeySequence::PortableText).toStdString() == key)
                a->trigger();
    }
    PumpEvents();

    const std::set<std::string> keys = RegisteredShortcuts();
    EXPECT_FALSE(keys.empty());
    const std::vector<std::string> entries =
        KeyEntries(ManualText(VOXHIVE_SOURCE_DIR "/packaging/man/voxhive.1"));
    for (const std::string& key : keys) {
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&key](const std::string& e) { return Names(e, key); }))
            << key << " is registered but voxhive(1) has no entry for it";
    }
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    dlg.reset();
    g_pMainDlg = nullptr;
}

// --contest: the contest window is open beside the main window once that is
// shown; without it, nothing but the main window opens.
TEST(ProgramFeatures, TheContestWindowOpensAtStartWhenAsked) {
    for (const bool openContest : {false, true}) {
        SCOPED_TRACE(openContest ? "--contest" : "no option");
        CTempFolder config, calls;
        CMessageBoxRecorder boxes;
        CReceiver receiver(config.File("voxhive/receiver.conf"));
        auto dlg = ShownMainWindow(receiver, calls.Path(), openContest);
        PumpEvents();
        CContestWindow* contest = ContestWindowOf(dlg.get());
        EXPECT_EQ(contest != nullptr && contest->isVisible(), openContest);
        EXPECT_TRUE(dlg->isVisible());
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        dlg.reset();
        g_pMainDlg = nullptr;
    }
}
