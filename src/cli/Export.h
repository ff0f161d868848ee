#pragma once

#include "cli/CommandLine.h"

#include <vector>

class FunctionWindow;

namespace ui {
class MenuEntry;
}

namespace cli {

// The menus to open and the entry to choose for a function or example, by
// its caption in the Function or the Examples menu (any case); empty when
// there is none.
std::vector<ui::MenuEntry*> PlotMenuPath(FunctionWindow& w, const QString& caption);

// For a run that only writes a file: the toolkit's own warnings (a desktop
// setting it misses, and the like) are not the user's business and would
// blur the one line a fault is given. Call before the application is made.
void QuietToolkitWarnings();

// Makes the picture or the handout the request asks for, as a user would in
// a window that is never shown: chooses the entry, types the values into
// the slots, presses Replot, zooms, and writes the file. Needs the
// application object. Returns the exit status: 0 when the file was written;
// after a fault, kFaultStatus with the fault named on standard error and no
// file written.
int RunExport(const Request& request);

} // namespace cli
