#pragma once

#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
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
    NoAnswer,  // the print system did not answer in time; the page may still come out
    NoThread   // no thread could be started to talk to the print system
};

// A page's picture, recorded when printing is chosen, so that it can be
// sent later from another thread: its size in the units it was drawn in.
struct PrintPage {
    QPicture picture;
    QSizeF size;
    QString title;
};

// Prints a page, scaled to fit the printable area with its proportions
// kept, and centred. Everything that talks to the print system (finding the
// default printer, opening it, sending the page) runs on a thread of its
// own, and the call waits for it at most kPrintPatienceSeconds: a print
// server that has stopped answering holds up the program for that long, not
// for good. parent owns the dialog the route may show.
PrintOutcome PrintPicturePage(const PrintPage& page, QWidget* parent, const PrintRoute& route);

inline constexpr int kPrintPatienceSeconds = 10;

// A printer for the default printer (or none), made on a thread of its own
// since making one asks the print system: null, with fault set to NoAnswer
// or NoThread, when the print system did not answer within
// kPrintPatienceSeconds or no thread could be started.
std::shared_ptr<QPrinter> MakePrinter(const QString& title, PrintOutcome& fault);

// Sends a page to a printer that is set up, bounded as above.
PrintOutcome SendPage(const std::shared_ptr<QPrinter>& printer, const PrintPage& page);

// What the user is told when no thread could be started for printing.
QString NoPrintThreadText();

// Paints a page onto a printer's painter as PrintPicturePage does.
void PaintFittedPage(QPainter& painter, QPrinter& printer, const PrintPage& page);

// The largest rectangle of the proportions of source that fits into area,
// centred in it.
QRectF FitCentred(QSizeF source, QRectF area);

} // namespace ui
