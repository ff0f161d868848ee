#include "ui/InputWatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

InputWatch::InputWatch(QObject* owner) : QObject(owner)
{
    qApp->installEventFilter(this);
}

InputWatch::~InputWatch()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InputWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Each event reaches its window first and then its control: only the
    // control's delivery counts.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (onPress_ && !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched))
            onPress_();
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            return false;
        default:
            break;
        }
        // A key goes to the control with the focus first; one that it leaves
        // travels on through the parents and is not reported again. Keys
        // inside an open menu move in it or choose from it.
        const QWidget* focus = QApplication::focusWidget();
        const bool first = focus ? watched == focus : static_cast<QWidget*>(watched)->isWindow();
        if (!first || qobject_cast<QMenu*>(watched) || !onKey_)
            return false;
        // A key bound to a menu entry is offered as an override first and
        // then used by the entry, never pressed: it is reported without
        // the choice to take it.
        if (event->type() == QEvent::ShortcutOverride) {
            if (onShortcut_)
                onShortcut_(key->keyCombination());
            return false;
        }
        return onKey_(key->keyCombination(), key->isAutoRepeat(), watched);
    }
    default:
        return false;
    }
}

int FramePeriodMs()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen ? screen->refreshRate() : 60.0;
    if (!std::isfinite(rate) || rate < 10.0 || rate > 500.0)
        return 16;
    return std::max(2, static_cast<int>(std::floor(1000.0 / rate)));
}

} // namespace ui
