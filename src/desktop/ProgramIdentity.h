#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class QWindow;

// How the program is known to the desktop: the reverse-DNS name its desktop
// entry, icon and AppStream metadata are installed under, and its icon.
namespace desktop {

// The name the desktop entry is installed under, without ".desktop".
QString ApplicationId();

// The sizes in pixels the icon is drawn at, smallest first.
QList<int> IconSizes();

// The program's icon at every size in IconSizes(), compiled into the
// program so that it shows also when run from the build folder.
QIcon ProgramIcon();

// Tells the running application its desktop entry and gives every window
// the program's icon. Called once, after the application object is made.
void ApplyIdentity();

// The same for a program whose window is to show: the desktop entry now,
// the icon once the window has shown its first frame (or after a second,
// should it not be shown at once). Reading every size of the icon and
// handing them to the window system take longer than anything else the
// start does beside the window itself, and nothing on the screen waits for
// the icon. Called after the window's show().
void ApplyIdentityOnceShown(QWindow* window);

} // namespace desktop
