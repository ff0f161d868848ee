#pragma once

#include "ui/Printing.h"

class FunctionWindow;

namespace output {
struct Choice;
}

// File, Print: the window's client area as shown now, as one page on the
// default printer; with none, the standard print dialog offers another
// printer or a PDF file. Nothing is reported to the user either way, unless
// printing could not begin at all (no thread could be started for it).
void PrintMainWindow(FunctionWindow& w);

// The same through a given route, so that a caller can decide where the
// page goes instead of the system.
ui::PrintOutcome PrintMainWindow(FunctionWindow& w, const ui::PrintRoute& route);

// The page Print sends: the client area as it shows now.
ui::PrintPage WindowPrintPage(FunctionWindow& w);
// The same for a chosen part of the window and colours. A page printed
// shows the window as it is, the pointer's readout included.
ui::PrintPage WindowPrintPage(FunctionWindow& w, const output::Choice& choice);
