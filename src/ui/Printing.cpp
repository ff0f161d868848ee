#include "ui/Printing.h"

#include "ui/Controls.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

constexpr int kPrintScale = 3;

bool UseSystemDefault(QPrinter& printer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // A single page: there is nothing to choose a range from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PrintRoute SystemPrintRoute()
{
    return PrintRoute{UseSystemDefault, AskWithPrintDialog};
}

QRectF FitCentred(QSizeF source, QRectF area)
{
    if (source.width() <= 0.0 || source.height() <= 0.0 || area.width() <= 0.0 || area.height() <= 0.0)
        return QRectF(area.center(), QSizeF(0.0, 0.0));
    const double scale = std::min(area.width() / source.width(), area.height() / source.height());
    const QSizeF size = source * scale;
    return QRectF(area.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size);
}

PrintOutcome PrintWidgetPage(QWidget& source, const PrintRoute& route)
{
    // The picture is taken as the window shows it when Print is chosen,
    // before any dialog covers it, at a few times the screen's scale so that
    // text stays sharp on paper. Rendered straight onto the printer instead,
    // the widgets came out as one lossy bitmap of several megabytes.
    QImage shot(source.size() * kPrintScale, QImage::Format_RGB32);
    shot.setDevicePixelRatio(kPrintScale);
    shot.fill(Qt::white);
    source.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(source.window()->windowTitle());
    printer.setFullPage(false);
    if (!route.useDefaultPrinter || !route.useDefaultPrinter(printer)) {
        if (!route.chooseAnother || !route.chooseAnother(printer, source.window()))
            return PrintOutcome::NotChosen;
    }
    BusyPointer busy;
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::Failed;
    // With the full page off the painter's origin is the top-left corner of
    // the printable area.
    const QRectF printable(QPointF(0.0, 0.0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.drawImage(FitCentred(QSizeF(shot.deviceIndependentSize()), printable), shot);
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace ui
