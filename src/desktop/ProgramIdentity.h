#pragma once

#include <QIcon>
#include <QList>
#include <QString>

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

} // namespace desktop
