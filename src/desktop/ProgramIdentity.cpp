#include "desktop/ProgramIdentity.h"

#include <QGuiApplication>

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

} // namespace desktop
