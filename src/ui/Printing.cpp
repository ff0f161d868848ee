#include "ui/Printing.h"

#include "ui/Controls.h"
#include "ui/Surface.h"
#include "ui/Window.h"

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
#include <optional>
#include <thread>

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

// What the caller and the thread that talks to the print system share. The
// caller may stop waiting and return; the thread keeps the job alive until
// it is done with it.
struct PrintJob {
    QImage shot;
    QString title;
    PrintRoute route;
    std::unique_ptr<QPrinter> printer;
    bool found = false;
    PrintOutcome outcome = PrintOutcome::Failed;
};

struct Finish {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

// Runs work on a thread of its own and waits for it until the deadline;
// true when it finished in time. A thread that does not finish is left to
// end on its own: the print system it waits for may answer later, or never.
bool RunBounded(std::function<void()> work, std::chrono::steady_clock::time_point deadline)
{
    auto finish = std::make_shared<Finish>();
    std::thread([finish, work = std::move(work)] {
        work();
        {
            std::lock_guard lock(finish->mutex);
            finish->finished = true;
        }
        finish->done.notify_all();
    }).detach();
    std::unique_lock lock(finish->mutex);
    return finish->done.wait_until(lock, deadline, [&] { return finish->finished; });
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
    // As at 100%, whatever the display size.
    std::optional<DesignScope> design;
    if (auto* form = qobject_cast<Form*>(&source))
        design.emplace(*form);
    auto job = std::make_shared<PrintJob>();
    job->shot = QImage(source.size() * kPrintScale, QImage::Format_RGB32);
    job->shot.setDevicePixelRatio(kPrintScale);
    job->shot.fill(Qt::white);
    // Transient marks belong to the screen, not to the page.
    const Surface::OverlaysHidden plainPicture;
    source.render(&job->shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    design.reset();
    job->title = source.window()->windowTitle();
    job->route = route;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds);

    // Even making a QPrinter asks the print system for its default printer.
    bool found = false;
    {
        BusyPointer busy;
        const bool answered = RunBounded(
            [job] {
                job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                job->printer->setDocName(job->title);
                job->printer->setFullPage(false);
                job->found = job->route.useDefaultPrinter && job->route.useDefaultPrinter(*job->printer);
            },
            deadline);
        if (!answered)
            return PrintOutcome::NoAnswer;
        found = job->found;
    }
    if (!found) {
        if (!route.chooseAnother || !route.chooseAnother(*job->printer, source.window()))
            return PrintOutcome::NotChosen;
    }

    BusyPointer busy;
    // A printer chosen in the dialog gets the same patience once more.
    const auto sending =
        found ? deadline : std::chrono::steady_clock::now() + std::chrono::seconds(kPrintPatienceSeconds);
    const bool answered = RunBounded(
        [job] {
            QPainter painter;
            if (!painter.begin(job->printer.get())) {
                job->outcome = PrintOutcome::Failed;
                return;
            }
            // With the full page off the painter's origin is the top-left
            // corner of the printable area.
            QPrinter& printer = *job->printer;
            const QRectF printable(QPointF(0.0, 0.0),
                                   printer.pageLayout().paintRectPixels(printer.resolution()).size());
            painter.drawImage(FitCentred(QSizeF(job->shot.deviceIndependentSize()), printable), job->shot);
            job->outcome = painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
        },
        sending);
    return answered ? job->outcome : PrintOutcome::NoAnswer;
}

} // namespace ui
