// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide keyboard filter, and windows that own their keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/KeyboardHook.h"

namespace {

std::vector<std::pair<WPARAM, bool>> g_seen;

LRESULT RecordKey(int, WPARAM key, LPARAM flags) {
    g_seen.emplace_back(key, (flags & KF_RELEASE_FLAG) != 0);
    return 0;
}

class KeyboardHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        hook = SetWindowsHookExA(WH_KEYBOARD, &RecordKey, nullptr, 0);
        ASSERT_NE(hook, nullptr);
        for (QWidget* w : {&plain, &owner}) {
            auto* layout = new QVBoxLayout(w);
            layout->addWidget(new QLineEdit(w));
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
    }
    void TearDown() override { UnhookWindowsHookEx(hook); }

    static void Type(QWidget& w, int key) {
        for (auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(w.windowHandle(), &event);
        }
    }

    HHOOK hook = nullptr;
    QWidget plain;
    QWidget owner;
};

TEST_F(KeyboardHookTest, SeesEveryWindowButThoseThatOwnTheirKeys) {
    SetWindowOwnsKeys(owner.findChild<QLineEdit*>());  // marks the child's window
    EXPECT_TRUE(WindowOwnsKeys(&owner));
    EXPECT_FALSE(WindowOwnsKeys(&plain));

    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}) {
        Type(owner, key);
    }
    EXPECT_TRUE(g_seen.empty());

    Type(plain, Qt::Key_Space);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0], std::make_pair(VK_SPACE, false));
    EXPECT_EQ(g_seen[1], std::make_pair(VK_SPACE, true));

    // Given back to the filter, the window's keys are seen again.
    g_seen.clear();
    SetWindowOwnsKeys(&owner, false);
    Type(owner, Qt::Key_Return);
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST_F(KeyboardHookTest, PopupsOfAWindowThatOwnsItsKeysOwnThemToo) {
    // A completer's list or a menu is a window of its own, parented to the
    // widget it pops up from.
    SetWindowOwnsKeys(&owner);
    QWidget ownersPopup(owner.findChild<QLineEdit*>(), Qt::Popup);
    QWidget plainPopup(plain.findChild<QLineEdit*>(), Qt::Popup);
    for (QWidget* popup : {&ownersPopup, &plainPopup}) {
        popup->resize(40, 40);
        popup->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    }
    EXPECT_TRUE(WindowOwnsKeys(&ownersPopup));
    EXPECT_FALSE(WindowOwnsKeys(&plainPopup));
    Type(ownersPopup, Qt::Key_Return);
    EXPECT_TRUE(g_seen.empty());
    Type(plainPopup, Qt::Key_Return);
    EXPECT_EQ(g_seen.size(), 2u);

    // A completer's list has no parent: it belongs to the active window.
    g_seen.clear();
    QWidget list(nullptr, Qt::Popup);
    list.resize(40, 40);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QApplication::setActiveWindow(&owner);
    EXPECT_TRUE(WindowOwnsKeys(&list));
    Type(list, Qt::Key_Return);
    EXPECT_TRUE(g_seen.empty());
    QApplication::setActiveWindow(&plain);
    EXPECT_FALSE(WindowOwnsKeys(&list));
}

}  // namespace
