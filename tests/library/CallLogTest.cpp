// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageBox.h"
#include "ui/CTrainerDlg.h"

namespace {

class CallLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dlg = std::make_unique<CTrainerDlg>();
        m_dlg->Create();
        m_dlg->m_comboLog.ResetContent();
        m_dlg->m_nLogCount = 0;
        m_dlg->m_bLog = 1;
    }

    // Logs a copy of name the way a producer passes g_szNextCall, returns the
    // buffer as LogCall left it.
    std::string Log(const std::string& name) {
        char buffer[128] = {};
        std::memcpy(buffer, name.data(), name.size());
        m_dlg->LogCall(buffer);
        return buffer;
    }

    std::vector<std::string> Lines() {
        QCoreApplication::sendPostedEvents();
        std::vector<std::string> out;
        for (int i = 0; i < m_dlg->m_comboLog.GetCount(); ++i) {
            out.push_back(m_dlg->m_comboLog.GetLBText(i));
        }
        return out;
    }

    CMessageBoxRecorder m_boxes;
    std::unique_ptr<CTrainerDlg> m_dlg;
};

TEST_F(CallLogTest, LineFormat) {
    struct Case {
        int countBefore;
        std::string name, cutName, line;
    } cases[] = {
        {6, "ab1cd.wav", "AB1CD", "     7  AB1CD"},
        {0, "k1a.wav", "K1A", "     1  K1A"},
        {0, "Ab-1/p.WAV", "AB-1/P", "     1  AB-1/P"},
        {0, "abcd", "", "     1  "},
        {0, "abc", "ABC", "     1  ABC"},
        {0, "", "", "     1  "},
        {0, "\xc3\xa9t\xc3\xa9.wav", "\xc3\xa9T\xc3\xa9", "     1  \xc3\xa9T\xc3\xa9"},
        {999998, "w1aw.wav", "W1AW", "999999  W1AW"},
        {999999, "w1aw.wav", "W1AW", "1000000  W1AW"},
        {0, std::string(123, 'q') + ".wav", std::string(123, 'Q'),
         "     1  " + std::string(123, 'Q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dlg->m_comboLog.ResetContent();
        m_dlg->m_nLogCount = c.countBefore;
        EXPECT_EQ(Log(c.name), c.cutName);
        EXPECT_EQ(m_dlg->m_nLogCount, c.countBefore + 1);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(CallLogTest, NewestLastAndLogOff) {
    Log("a1a.wav");
    Log("b2b.wav");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"     1  A1A", "     2  B2B"}));

    m_dlg->m_comboLog.ResetContent();
    m_dlg->m_nLogCount = 0;
    m_dlg->m_bLog = 0;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Log("c3c.wav"), "c3c.wav");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_dlg->m_nLogCount, 0);
}

TEST_F(CallLogTest, ProducerDoesNotWaitAndStaleLinesAreDropped) {
    // The dialog's thread is busy here (it runs this test); a producer that
    // waited for it would never finish.
    std::thread producer([this] {
        char name[128] = "k1a.wav";
        m_dlg->LogCall(name);
    });
    producer.join();
    EXPECT_EQ(Lines(), std::vector<std::string>{"     1  K1A"});

    // A line logged by a run that has been stopped and replaced before the
    // dialog's thread gets to it never lands in the new run's log.
    Log("old1.wav");
    m_dlg->m_nRunId++;
    m_dlg->m_comboLog.ResetContent();
    m_dlg->m_nLogCount = 0;
    Log("new1.wav");
    EXPECT_EQ(Lines(), std::vector<std::string>{"     1  NEW1"});
}

}  // namespace
