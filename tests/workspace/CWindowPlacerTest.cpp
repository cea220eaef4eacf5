// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "workspace/CWindowPlacer.h"
#include "workspace/CWindowPlaces.h"

namespace {

// Shows real widgets on the primary screen and checks the places CWindowPlacer gives them. The
// placer is driven through static calls, so SetUp points it at a places file in the fixture's own
// temporary folder before a window is managed. The tests get their windows from Window, place them
// with ShowBeside and compare outer frames.
class CWindowPlacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_dir.filePath("voxhive/windows.conf").toStdString();
        CWindowPlacer::UsePlacesFile(m_path);
        m_main = std::make_unique<QWidget>();
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        m_main->setGeometry(room.center().x() - 120, room.center().y() - 50, 240, 100);
        m_main->show();
    }
    void TearDown() override {
        // The windows are also Qt children of m_main, so they go first: resetting m_main earlier
        // would delete them and leave the unique_ptrs to delete them again.
        m_windows.clear();
        m_main.reset();
        CWindowPlacer::Flush();
    }

    QWidget* Window(const char* name, QSize size) {
        auto* w = new QWidget(m_main.get(), Qt::Window);
        w->setMinimumSize(120, 90);
        CWindowPlacer::Manage(w, m_main.get(), name, size);
        m_windows.emplace_back(w);
        return w;
    }

    static WindowRect Frame(const QWidget* w) {
        // The frame takes in title bar and borders, so these may not overlap either.
        const QRect r = w->frameGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }

    QTemporaryDir m_dir;
    std::string m_path;
    std::unique_ptr<QWidget> m_main;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

TEST_F(CWindowPlacerTest, WindowsGoBesideTheMainWindowAndNeverOverEachOther) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const WindowRect room{screen.x(), screen.y(), screen.width(), screen.height()};
    std::vector<QWidget*> shown;
    for (const char* name : {"one", "two", "three", "four"}) {
        QWidget* w = Window(name, QSize(260, 400));
        CWindowPlacer::ShowBeside(w);
        shown.push_back(w);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const WindowRect r = Frame(shown[i]);
        EXPECT_TRUE(r.Inside(room)) << i;
        EXPECT_FALSE(r.Overlaps(Frame(m_main.get()))) << i;
        // Compares each pair once, six pairs for four windows.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.Overlaps(Frame(shown[j]))) << i << "," << j;
    }
    // The first sits right of the main window, level with it.
    EXPECT_GT(shown[0]->x(), m_main->frameGeometry().right());
}

TEST_F(CWindowPlacerTest, SizeAndPlaceAreKeptForTheNextStart) {
    QWidget* w = Window("sheet", QSize(200, 300));
    CWindowPlacer::ShowBeside(w);
    w->setGeometry(10, 20, 220, 330);
    // The place kept is the frame's, the size the inside's.
    const QPoint frame = w->pos();
    w->hide();
    // This destroys the window and leaves w dangling, which is why its frame position was read
    // before.
    m_windows.clear();
    CWindowPlacer::Flush();

    CWindowPlaces file(m_path);
    std::vector<std::string> warnings;
    file.Load(warnings);
    WindowRect kept;
    ASSERT_TRUE(file.Find("sheet", kept));
    // With a border of 2 and a title bar of 18, say, the entry is {8, 2, 220, 330}, though the
    // inside starts at 10, 20.
    EXPECT_EQ(kept, (WindowRect{frame.x(), frame.y(), 220, 330}));

    // The next start: the window comes back there at that size.
    CWindowPlacer::UsePlacesFile(m_path);
    QWidget* again = Window("sheet", QSize(200, 300));
    CWindowPlacer::ShowBeside(again);
    EXPECT_EQ(again->geometry(), QRect(10, 20, 220, 330));
}

TEST_F(CWindowPlacerTest, AKeptPlaceNowTakenIsLeftForAFreeOne) {
    {
        CWindowPlaces file(m_path);
        // Starts 5 pixels in from the main window's corner, so the two overlap.
        file.Set("late", {m_main->x() + 5, m_main->y() + 5, 200, 200});
        std::string error;
        ASSERT_TRUE(file.Save(error));
    }
    // SetUp named this file before the entry was in it, so it is named again.
    CWindowPlacer::UsePlacesFile(m_path);
    QWidget* w = Window("late", QSize(100, 100));
    CWindowPlacer::ShowBeside(w);
    EXPECT_FALSE(Frame(w).Overlaps(Frame(m_main.get())));
    // Its kept size stays.
    EXPECT_EQ(w->size(), QSize(200, 200));

    // Shown again after another window took its place: moved again.
    w->hide();
    QWidget* other = Window("other", QSize(100, 100));
    other->setGeometry(w->geometry());
    // Plain show() leaves the window on the spot w had; ShowBeside would look for a free one.
    other->show();
    CWindowPlacer::ShowBeside(w);
    EXPECT_FALSE(Frame(w).Overlaps(Frame(other)));
    EXPECT_FALSE(Frame(w).Overlaps(Frame(m_main.get())));
}

}  // namespace
