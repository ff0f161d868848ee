#include "ui/Printing.h"

#include "ui/Controls.h"
#include "ui/FileDialogs.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace ui {

namespace {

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
    FileDialogsByName byName;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // A single page: there is nothing to choose a range from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

struct Finish {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

enum class Bounded { Finished, Late, NoThread };

// Runs work on a thread of its own and waits for it until the deadline. A
// thread that does not finish is left to end on its own: the print system
// it waits for may answer later, or never. Under a limit on processes the
// thread may not start at all; the work is then not done here either, since
// the print system could hold the window up for good.
Bounded RunBounded(std::function<void()> work, std::chrono::steady_clock::time_point deadline)
{
    auto finish = std::make_shared<Finish>();
    try {
        std::thread([finish, work = std::move(work)] {
            work();
            {
                std::lock_guard lock(finish->mutex);
                finish->finished = true;
            }
            finish->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return Bounded::NoThread;
    }
    std::unique_lock lock(finish->mutex);
    return finish->done.wait_until(lock, deadline, [&] { return finish->finished; }) ? Bounded::Finished
                                                                                      : Bounded::Late;
}

PrintOutcome Unfinished(Bounded bounded)
{
    return bounded == Bounded::NoThread ? PrintOutcome::NoThread : PrintOutcome::NoAnswer;
}

} // namespace

QString NoPrintThreadText()
{
    return QStringLiteral("Printing needs a thread of its own and none can be started "
                          "(the limit on processes or memory is reached).");
}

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

void PaintFittedPage(QPainter& painter, QPrinter& printer, const PrintPage& page)
{
    // With the full page off the painter's origin is the top-left corner of
    // the printable area.
    const QRectF printable(QPointF(0.0, 0.0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QRectF target = FitCentred(page.size, printable);
    if (target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    // Playing a picture scales it from the resolution it was recorded at to
    // the device's, which the fit has done already.
    const QPaintDevice& device = *painter.device();
    painter.scale(double(page.picture.logicalDpiX()) / device.logicalDpiX(),
                  double(page.picture.logicalDpiY()) / device.logicalDpiY());
    painter.drawPicture(QPointF(0.0, 0.0), page.picture);
    painter.restore();
}

std::shared_ptr<QPrinter> MakePrinter(const QString& title, PrintOutcome& fault)
{
    // Shared with the thread: should it not finish in time, it keeps the
    // printer until it does.
    auto made = std::make_shared<std::shared_ptr<QPrinter>>();
    BusyPointer busy;
    const Bounded bounded = RunBounded(
        [made, title] {
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            printer->setDocName(title);
            printer->setFullPage(false);
            *made = std::move(printer);
        },
        std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds));
    if (bounded == Bounded::Finished)
        return *made;
    fault = Unfinished(bounded);
    return nullptr;
}

namespace {

// What the caller and the thread that talks to the print system share. The
// caller may stop waiting and return; the thread keeps the job alive until
// it is done with it.
struct PrintJob {
    PrintPage page;
    std::shared_ptr<QPrinter> printer;
    PrintOutcome outcome = PrintOutcome::Failed;
};

PrintOutcome SendBounded(const std::shared_ptr<PrintJob>& job, std::chrono::steady_clock::time_point deadline)
{
    BusyPointer busy;
    const Bounded bounded = RunBounded(
        [job] {
            QPainter painter;
            if (!painter.begin(job->printer.get())) {
                job->outcome = PrintOutcome::Failed;
                return;
            }
            PaintFittedPage(painter, *job->printer, job->page);
            job->outcome = painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
        },
        deadline);
    return bounded == Bounded::Finished ? job->outcome : Unfinished(bounded);
}

} // namespace

PrintOutcome SendPage(const std::shared_ptr<QPrinter>& printer, const PrintPage& page)
{
    if (!printer)
        return PrintOutcome::Failed;
    auto job = std::make_shared<PrintJob>();
    job->page = page;
    job->printer = printer;
    return SendBounded(job, std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds));
}

PrintOutcome PrintPicturePage(const PrintPage& page, QWidget* parent, const PrintRoute& route)
{
    auto job = std::make_shared<PrintJob>();
    job->page = page;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds);

    // Even making a QPrinter asks the print system for its default printer.
    auto found = std::make_shared<bool>(false);
    {
        BusyPointer busy;
        const Bounded bounded = RunBounded(
            [job, found, route] {
                job->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
                job->printer->setDocName(job->page.title);
                job->printer->setFullPage(false);
                *found = route.useDefaultPrinter && route.useDefaultPrinter(*job->printer);
            },
            deadline);
        if (bounded != Bounded::Finished)
            return Unfinished(bounded);
    }
    if (!*found) {
        if (!route.chooseAnother || !route.chooseAnother(*job->printer, parent))
            return PrintOutcome::NotChosen;
    }
    // A printer chosen in the dialog gets the same patience once more.
    return SendBounded(job, *found ? deadline
                                   : std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds));
}

} // namespace ui
