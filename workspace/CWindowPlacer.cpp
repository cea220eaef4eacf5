// SPDX-License-Identifier: GPL-3.0-or-later
#include "workspace/CWindowPlacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "workspace/CWindowPlaces.h"

namespace {

// Places feature windows on the screen and keeps their positions and sizes in a file between runs.
// The placers share one state: the loaded places, the list of live placers and a write timer.
// Showing a hidden managed window first runs Place, which reuses its former rectangle if still
// free or asks for one beside the main window. Afterwards the event filter passes shows, moves and
// resizes to Keep, which updates the places in memory and starts the timer. Flush writes them when
// the timer fires, a window hides, a placer dies or the application quits.
struct Shared {
    std::unique_ptr<CWindowPlaces> places;
    std::string path;
    std::vector<CWindowPlacer*> placers;
    bool dirty = false;
    QTimer* timer = nullptr;
};

Shared& State() {
    static Shared shared;
    return shared;
}

// Loads on first use, so a path set earlier by UsePlacesFile takes effect; an empty path selects
// the default. Load warnings go to stderr and do not stop the caller.
CWindowPlaces& Places() {
    Shared& s = State();
    if (!s.places) {
        s.places =
            std::make_unique<CWindowPlaces>(s.path.empty() ? CWindowPlaces::DefaultPath() : s.path);
        std::vector<std::string> warnings;
        s.places->Load(warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "voxhive: %s\n", w.c_str());
    }
    return *s.places;
}

WindowRect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The frame's widths around the inside: the window's own once it has been
// shown, else the main window's, which the same window manager drew.
QMargins FrameMargins(const QWidget* window, const QWidget* main) {
    const QWidget* from = window->isVisible() ? window : main;
    if (!from || !from->isVisible()) return {};
    const QRect f = from->frameGeometry();
    const QRect g = from->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

}  // namespace

CWindowPlacer::CWindowPlacer(QWidget* window, QWidget* mainWindow, const QString& name,
                             QSize defaultSize)
    : QObject(window),
      m_pWindow(window),
      m_pMain(mainWindow),
      m_name(name.toStdString()),
      m_defaultSize(defaultSize) {
    setObjectName("windowPlacer");
    State().placers.push_back(this);
    window->installEventFilter(this);
    if (defaultSize.isValid()) window->resize(defaultSize);
    // A kept size overrides the default one. The kept position waits for Place, which checks that
    // it is still free.
    WindowRect kept;
    if (Places().Find(m_name, kept)) window->resize(kept.w, kept.h);
}

// Leaving the list first keeps Of and Place from following a dead pointer.
CWindowPlacer::~CWindowPlacer() {
    auto& placers = State().placers;
    placers.erase(std::remove(placers.begin(), placers.end(), this), placers.end());
    Flush();
}

CWindowPlacer* CWindowPlacer::Manage(QWidget* window, QWidget* mainWindow, const QString& name,
                                     QSize defaultSize) {
    // One placer per window: a repeated call returns the first, and its new name and default size
    // are ignored.
    if (CWindowPlacer* existing = Of(window)) return existing;
    return new CWindowPlacer(window, mainWindow, name, defaultSize);
}

CWindowPlacer* CWindowPlacer::Of(const QWidget* window) {
    for (CWindowPlacer* p : State().placers)
        if (p->m_pWindow == window) return p;
    return nullptr;
}

void CWindowPlacer::ShowBeside(QWidget* window) {
    // Must come before show(), while the window is hidden; one already visible stays where the
    // user has it.
    if (CWindowPlacer* placer = Of(window); placer && !window->isVisible()) placer->Place();
    window->show();
    window->raise();
    window->activateWindow();
}

WindowRect CWindowPlacer::Frame() const {
    const QMargins m = FrameMargins(m_pWindow, m_pMain);
    const QRect g = m_pWindow->geometry();
    if (m_pWindow->isVisible()) return ToRect(m_pWindow->frameGeometry());
    return {m_pWindow->x(), m_pWindow->y(), g.width() + m.left() + m.right(),
            g.height() + m.top() + m.bottom()};
}

void CWindowPlacer::Place() {
    const QScreen* screen =
        m_pMain && m_pMain->screen() ? m_pMain->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins m = FrameMargins(m_pWindow, m_pMain);
    const int across = m.left() + m.right();
    const int down = m.top() + m.bottom();

    PlaceRequest q;
    q.screen = ToRect(screen->availableGeometry());
    if (m_pMain && m_pMain->isVisible()) q.main = ToRect(m_pMain->frameGeometry());
    for (const CWindowPlacer* other : State().placers)
        if (other != this && other->m_pWindow->isVisible()) q.taken.push_back(other->Frame());
    QSize size = m_pWindow->size();
    // A window never shown has no size of its own yet: its layout's.
    if (!m_bPlaced) size = m_defaultSize.isValid() ? m_defaultSize : m_pWindow->sizeHint();
    WindowRect kept;
    const bool haveKept = Places().Find(m_name, kept);
    if (!m_bPlaced && haveKept) size = QSize(kept.w, kept.h);
    QSize least = m_pWindow->minimumSizeHint().expandedTo(m_pWindow->minimumSize());
    if (!least.isValid()) least = QSize(100, 80);
    // The search works on outer frames, while Qt sizes the inside: a 480 wide window with 4 pixel
    // borders asks for 488, and the borders come off again before resize.
    q.width = size.width() + across;
    q.height = size.height() + down;
    // The minimum may not exceed the wanted size: a least width of 508 against a wanted 488 gives
    // 488.
    q.minWidth = std::min(q.width, least.width() + across);
    q.minHeight = std::min(q.height, least.height() + down);

    // Where it was: this start's last place, else the one kept from before.
    WindowRect was{m_pWindow->x(), m_pWindow->y(), q.width, q.height};
    if (!m_bPlaced) was = haveKept ? WindowRect{kept.x, kept.y, q.width, q.height} : WindowRect{};
    const WindowRect to = PlaceStillFree(was, q) ? was : PlaceBeside(q);
    m_pWindow->resize(std::max(1, to.w - across), std::max(1, to.h - down));
    m_pWindow->move(to.x, to.y);
    // From now on the window's own position and size count, not the kept ones.
    m_bPlaced = true;
}

void CWindowPlacer::Keep() {
    if (!m_pWindow->isVisible() || m_pWindow->isMinimized() || m_pWindow->isMaximized()) return;
    // Mixed on purpose: x and y are the frame's corner, width and height the inside. Place reads
    // them back the same way.
    const WindowRect now{m_pWindow->x(), m_pWindow->y(), m_pWindow->width(), m_pWindow->height()};
    WindowRect before;
    if (Places().Find(m_name, before) && before == now) return;
    Places().Set(m_name, now);
    Shared& s = State();
    s.dirty = true;
    if (!s.timer) {
        // Moving a window sends many events: one write after it settles.
        s.timer = new QTimer(QCoreApplication::instance());
        s.timer->setSingleShot(true);
        s.timer->setInterval(500);
        QObject::connect(s.timer, &QTimer::timeout, [] { Flush(); });
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { Flush(); });
        // The application owns the timer and may delete it before the last Flush, which would
        // otherwise stop a dangling pointer.
        QObject::connect(s.timer, &QObject::destroyed, [] { State().timer = nullptr; });
    }
    // Restarts the wait: moves at 0, 200 and 400 ms give one write at 900 ms.
    s.timer->start();
}

bool CWindowPlacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pWindow) {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                Keep();
                break;
            case QEvent::Hide:
                Flush();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CWindowPlacer::Flush() {
    Shared& s = State();
    if (s.timer) s.timer->stop();
    if (!s.dirty || !s.places) return;
    // Cleared before saving, so a failed write is reported once and tried again only after another
    // change.
    s.dirty = false;
    std::string error;
    if (!s.places->Save(error))
        std::fprintf(stderr, "voxhive: the window places could not be kept: %s\n", error.c_str());
}

void CWindowPlacer::UsePlacesFile(const std::string& path) {
    Shared& s = State();
    // Pending changes must reach the old file before its places are dropped; the next Places call
    // loads the new one.
    Flush();
    s.path = path;
    s.places.reset();
}
