#include "output/Print.h"

#include "app/FunctionWindow.h"
#include "output/Picture.h"
#include "ui/OutputDialogs.h"

void PrintMainWindow(FunctionWindow& w)
{
    // Whatever the print system makes of the page is its own to say; that
    // printing could not even begin is the program's.
    if (PrintMainWindow(w, ui::SystemPrintRoute()) == ui::PrintOutcome::NoThread)
        ui::ShowFault(&w, QStringLiteral("Print"), ui::NoPrintThreadText());
}

ui::PrintOutcome PrintMainWindow(FunctionWindow& w, const ui::PrintRoute& route)
{
    return ui::PrintPicturePage(WindowPrintPage(w), &w, route);
}

ui::PrintPage WindowPrintPage(FunctionWindow& w)
{
    // The window as it shows now, drawn from what was drawn on its surfaces,
    // taken before any dialog covers it.
    return WindowPrintPage(w, output::Choice{output::Area::WholeWindow, false});
}

ui::PrintPage WindowPrintPage(FunctionWindow& w, const output::Choice& chosen)
{
    output::Choice choice = chosen;
    choice.pointerReadout = true;
    return ui::PrintPage{output::RecordPicture(w, choice), QSizeF(output::AreaRect(w, choice.area).size()),
                         output::PrintName(w)};
}
