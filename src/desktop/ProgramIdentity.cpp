#include "desktop/ProgramIdentity.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#ifndef QUILLMARK_APP_ID
#error "QUILLMARK_APP_ID is defined by desktop/CMakeLists.txt"
#endif

namespace desktop {

QString ApplicationId()
{
    return QStringLiteral(QUILLMARK_APP_ID);
}

QList<int> IconSizes()
{
    return {48, 64, 128, 256};
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : IconSizes())
        icon.addFile(QStringLiteral(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

void ApplyIdentity()
{
    // On Wayland the compositor matches the window to its desktop entry (and
    // so to its icon) by this name; on X11 the icon set here is what the
    // window manager shows.
    QGuiApplication::setDesktopFileName(ApplicationId());
    QGuiApplication::setWindowIcon(ProgramIcon());
}

namespace {

// Gives the icon once, just after the first frame: the expose that brings
// it is handled in full before a timer of no delay runs.
class IconOnceShown : public QObject {
public:
    explicit IconOnceShown(QWindow* window) : QObject(window)
    {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { Give(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            QTimer::singleShot(0, this, [this] { Give(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void Give()
    {
        if (given_)
            return;
        given_ = true;
        QGuiApplication::setWindowIcon(ProgramIcon());
        deleteLater();
    }

    bool given_ = false;
};

} // namespace

void ApplyIdentityOnceShown(QWindow* window)
{
    QGuiApplication::setDesktopFileName(ApplicationId());
    if (window)
        new IconOnceShown(window);
    else
        QGuiApplication::setWindowIcon(ProgramIcon());
}

} // namespace desktop
