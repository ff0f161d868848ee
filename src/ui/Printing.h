#pragma once

#include <QRectF>
#include <QSizeF>

#include <functional>

class QPrinter;
class QWidget;

namespace ui {

// Where a printed page goes. The system route sends it to the default
// printer and, when there is none, opens the standard print dialog, in which
// the user may pick another printer or a PDF file.
struct PrintRoute {
    // Points the printer at the default printer; false when there is none.
    std::function<bool(QPrinter&)> useDefaultPrinter;
    // Asked only when there is no default printer: sets the printer up and
    // returns true to print, false to print nothing.
    std::function<bool(QPrinter&, QWidget* parent)> chooseAnother;
};

PrintRoute SystemPrintRoute();

enum class PrintOutcome {
    Printed,
    NotChosen, // no default printer and none chosen instead
    Failed,    // the printer could not be opened
    NoAnswer   // the print system did not answer in time; the page may still come out
};

// Prints what a widget and its children show at this moment as one page,
// scaled to fit the printable area with its proportions kept, and centred.
// Everything that talks to the print system (finding the default printer,
// opening it, sending the page) runs on a thread of its own, and the call
// waits for it at most kPrintPatienceSeconds: a print server that has stopped
// answering holds up the program for that long, not for good.
PrintOutcome PrintWidgetPage(QWidget& source, const PrintRoute& route);

inline constexpr int kPrintPatienceSeconds = 10;

// The largest rectangle of the proportions of source that fits into area,
// centred in it.
QRectF FitCentred(QSizeF source, QRectF area);

} // namespace ui
