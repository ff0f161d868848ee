/*
 * Prints the window's client widget, by the system's route unless one is given.
 */
#include "plot/Print.h"

#include "app/FunctionWindow.h"

void PrintMainWindow(FunctionWindow& w)
{
    PrintMainWindow(w, ui::SystemPrintRoute());
}

ui::PrintOutcome PrintMainWindow(FunctionWindow& w, const ui::PrintRoute& route)
{
    return ui::PrintWidgetPage(*w.Client(), route);
}
