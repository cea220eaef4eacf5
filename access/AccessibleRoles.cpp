// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/AccessibleRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>

#include "access/CAnnouncer.h"
#include "platform/CSpinButtonCtrl.h"
#include "res/Resource.h"
#include "ui/CIconStatic.h"

namespace {

// Gives Qt's accessibility layer its own interfaces for some widgets, through a factory that picks
// one by the object's runtime class and returns null for the rest, which leaves them to Qt's other
// factories. The factory is registered once per process. The picture-button interface stores no
// state: it works out pressed and checked at every query from the icon id shown at that moment,
// using the same sunken test that other code can call.
class CAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit CAnnouncerAccessible(CAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    // Only the name is replaced, and it is read from the widget at each query, so a client that
    // asks after a rename event gets the newest text.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<CAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

class CIconAccessible : public QAccessibleWidget {
public:
    explicit CIconAccessible(CIconStatic* icon) : QAccessibleWidget(icon, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const int id = static_cast<CIconStatic*>(widget())->IconId();
        // IDI_RECORD_ON reports pressed, checkable and checked, IDI_RECORD checkable but
        // unchecked, and IDI_SAVE_ON merely pressed.
        s.pressed = IconButtonSunken(widget());
        // Start, Record and Play stay down while the pileup, the recording or
        // the playback lasts.
        if (id == IDI_START || id == IDI_START_ON || id == IDI_RECORD || id == IDI_RECORD_ON ||
            id == IDI_PLAY || id == IDI_PLAY_ON) {
            s.checkable = true;
            s.checked = s.pressed;
        }
        return s;
    }

    // Pressed as the mouse presses it: a click over the picture, which the
    // window under it handles. Record records while held, so a press that
    // lets go at once would record nothing: it offers no press.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name != pressAction() || !Pressable()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QWidget* icon = widget();
        QWidget* under = icon->parentWidget();
        if (!under) return;
        const QPointF at = icon->geometry().center();
        const QPointF global = under->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(under, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(under, &release);
    }

private:
    bool Pressable() const {
        const int id = static_cast<CIconStatic*>(widget())->IconId();
        return id != 0 && id != IDI_APP && id != IDI_RECORD && id != IDI_RECORD_ON &&
               widget()->isEnabled();
    }
};

// The key is ignored and the object's class decides. The window test wants a class derived
// directly from QWidget, so a QDialog subclass falls through to Qt.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* announcer = qobject_cast<CAnnouncer*>(object))
        return new CAnnouncerAccessible(announcer);
    if (auto* icon = qobject_cast<CIconStatic*>(object)) return new CIconAccessible(icon);
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(object))
        return new QAccessibleWidget(spin, QAccessible::SpinBox);
    // The program's own windows made of a plain widget (the copy sheet, the
    // receiver, ...): Qt would call them a bare panel, not a window.
    if (auto* w = qobject_cast<QWidget*>(object);
        w && w->isWindow() && w->windowType() == Qt::Window &&
        w->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(w, QAccessible::Window);
    // Qt describes a chart only as a bare panel.
    if (object && object->inherits("QChartView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    // Several constructors and the application's start may call this, in any order, so the first
    // one registers the factory.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

bool IconButtonSunken(const QWidget* icon) {
    // The cast yields null for a null pointer as well as for another kind of widget, so both
    // answer false.
    const auto* control = qobject_cast<const CIconStatic*>(icon);
    if (!control) return false;
    switch (control->IconId()) {
        case IDI_START_ON:
        case IDI_STOP_ON:
        case IDI_RECORD_ON:
        case IDI_PLAY_ON:
        case IDI_SAVE_ON:
        case IDI_DELETE_ON:
            return true;
        default:
            return false;
    }
}
