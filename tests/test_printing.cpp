/*
 * Checks how the main window is fitted onto a page and what comes of printing it, from the bare
 * geometry to a sheet out of a real queue. Some tests call PrintMainWindow with a ui::PrintRoute
 * whose two callbacks stand in for the default printer and the print dialog, so they need no print
 * system. Others go through File, Print and depend on the machine: one needs that there is no
 * default printer, the other a prepared queue, and each skips otherwise. Finished PDFs are judged
 * by running poppler's tools and measuring the rendered pixels. Each test that prints opens a
 * window of its own.
 */
#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "output/Print.h"

#include <QtTest>

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace {

// -1 means that pdfinfo failed or printed no page line, which no expected count equals. "Pages:"
// is 6 characters long, so "Pages:   1" is cut to the blanks and the number, and gives 1.
int PageCount(const QString& pdf)
{
    const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return -1;
    for (const QString& line : info->split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The page rendered small, or a null image when poppler's tools are missing.
QImage RenderPage(const QString& pdf, const QString& folder)
{
    // With -singlefile pdftoppm renders one page and adds only ".png" to the prefix, with no page
    // number; hence the fixed name read below, and hence PageCount as a separate check that there
    // is no second page.
    const QString prefix = folder + QStringLiteral("/page");
    if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, prefix}))
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The bounding box of everything that is not (nearly) white paper.
QRect InkBox(const QImage& page)
{
    // Starts null, and uniting with a null rectangle gives the other one, so the first ink pixel
    // sets the box. A blank page returns it still null, which isEmpty() reports.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() < 235 || c.green() < 235 || c.blue() < 235)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The plot area's navy shows: the page carries the window, not a blank.
int NavyPixels(const QImage& page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Dark blue only: (0, 0, 128) counts, black text and bright blue (0, 0, 255) do not.
            if (c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 170)
                ++count;
        }
    return count;
}

// Bare file names, not paths, so lists taken at different times can be compared; the caller adds
// the folder again to open one.
QStringList PdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The window with a curve on it, as a user would print it.
void ShowSine(Driver& user)
{
    // On failure QVERIFY records it and returns from this helper, not from the test that called
    // it.
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QCoreApplication::processEvents();
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void fitCentred_data();
    void fitCentred();
    void noDefaultPrinterAsksAndPrintsNothing();
    void pageChosenInsteadIsOneFittedCentredPage();
    void printerThatCannotBeOpenedIsAbsorbed();
    void cancellingThePrintDialogDoesNothing();
    void printsOnePageThroughTheDefaultQueue();
};

void PrintingTest::fitCentred_data()
{
    QTest::addColumn<QSizeF>("source");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QRectF>("expected");
    // The smaller of 300/600 and 1000/400 is 0.5, so the picture becomes 300 x 200, and (1000 -
    // 200) / 2 = 400 is left above it.
    QTest::newRow("wide into tall: full width, centred down")
        << QSizeF(600, 400) << QRectF(0, 0, 300, 1000) << QRectF(0, 400, 300, 200);
    QTest::newRow("tall into wide: full height, centred across")
        << QSizeF(100, 200) << QRectF(0, 0, 1000, 400) << QRectF(400, 0, 200, 400);
    // 1242/621 and 828/414 are both 2, so nothing is left over and the area's own offset of (10,
    // 20) must be kept.
    QTest::newRow("same proportions fill the area")
        << QSizeF(621, 414) << QRectF(10, 20, 1242, 828) << QRectF(10, 20, 1242, 828);
    // The scale is 5, from 50/10 against 80/10. The 50 x 50 result starts at 100 + (80 - 50) / 2 =
    // 115, which shows the area's offset added to the centring.
    QTest::newRow("smaller than the area is scaled up")
        << QSizeF(10, 10) << QRectF(100, 100, 50, 80) << QRectF(100, 115, 50, 50);
    // An empty source has no proportions to keep; expected is a rectangle of no size at the centre
    // of the area, not the result of a division by zero.
    QTest::newRow("empty source") << QSizeF(0, 0) << QRectF(0, 0, 100, 100) << QRectF(50, 50, 0, 0);
    QTest::newRow("empty area") << QSizeF(621, 414) << QRectF(0, 0, 0, 0) << QRectF(0, 0, 0, 0);
}

void PrintingTest::fitCentred()
{
    QFETCH(QSizeF, source);
    QFETCH(QRectF, area);
    QFETCH(QRectF, expected);
    QCOMPARE(ui::FitCentred(source, area), expected);
}

void PrintingTest::noDefaultPrinterAsksAndPrintsNothing()
{
    Driver user;
    FunctionWindow& w = user.w();
    ShowSine(user);
    int asked = 0;
    QWidget* parent = nullptr;
    ui::PrintRoute route;
    // False means that there is no default printer to use, which sends PrintMainWindow on to
    // chooseAnother.
    route.useDefaultPrinter = [](QPrinter&) { return false; };
    route.chooseAnother = [&](QPrinter&, QWidget* owner) {
        ++asked;
        parent = owner;
        return false; // the user chose nothing
    };
    QCOMPARE(PrintMainWindow(w, route), ui::PrintOutcome::NotChosen);
    QCOMPARE(asked, 1);
    // The choice is offered with the main window as owner, so that a real dialog would belong to
    // it.
    QCOMPARE(parent, static_cast<QWidget*>(&w));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The window goes on as before.
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
    // A new coefficient has to reach the caption, 5 becoming 2, so the window still takes input
    // and is not merely showing its old state.
    user.Type(0, QStringLiteral("2"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 2.Sin(x)"));
}

void PrintingTest::pageChosenInsteadIsOneFittedCentredPage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("window.pdf"));
    Driver user;
    FunctionWindow& w = user.w();
    ShowSine(user);
    QRectF printable;
    ui::PrintRoute route;
    route.useDefaultPrinter = [](QPrinter&) { return false; };
    route.chooseAnother = [&](QPrinter& printer, QWidget*) {
        // What the print dialog does when the user saves to a PDF file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Taken inside the callback, where the printer is at hand, and after the format is set, so
        // that it is the area of the PDF page really printed.
        printable = printer.pageLayout().paintRect(QPageLayout::Point);
        return true;
    };
    QCOMPARE(PrintMainWindow(w, route), ui::PrintOutcome::Printed);
    QVERIFY(QFileInfo::exists(file));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed: the page is not inspected");
    QCOMPARE(PageCount(file), 1);

    const QImage page = RenderPage(file, folder.path());
    QVERIFY(!page.isNull());
    const QRect ink = InkBox(page);
    QVERIFY(!ink.isEmpty());
    // An ink box alone could come from a frame or some text; this much navy shows that the plot
    // was painted too.
    QVERIFY(NavyPixels(page) > 2000);
    // In page pixels at 40 dpi: the printable area, from points.
    const double k = 40.0 / 72.0;
    const QRectF area(printable.x() * k, printable.y() * k, printable.width() * k, printable.height() * k);
    // The source is the client area, without the window's frame. FitCentred may serve as the
    // measure here because fitCentred checks it against fixed numbers. The 3 pixels allowed below
    // take up rounding and smoothed edges at this low resolution.
    const QRectF fitted = ui::FitCentred(QSizeF(w.Client()->size()), area);
    // Proportions kept, as wide as the printable area, centred across it.
    QVERIFY2(qAbs(ink.width() - fitted.width()) <= 3,
             qPrintable(QStringLiteral("%1 vs %2").arg(ink.width()).arg(fitted.width())));
    QVERIFY2(qAbs(ink.height() - fitted.height()) <= 3,
             qPrintable(QStringLiteral("%1 vs %2").arg(ink.height()).arg(fitted.height())));
    QVERIFY(qAbs(ink.center().x() - area.center().x()) <= 3);
    QVERIFY(qAbs(ink.center().y() - area.center().y()) <= 3);
}

void PrintingTest::printerThatCannotBeOpenedIsAbsorbed()
{
    Driver user;
    FunctionWindow& w = user.w();
    ShowSine(user);
    ui::PrintRoute route;
    route.useDefaultPrinter = [](QPrinter&) { return false; };
    // Returning true says that a printer was chosen, so the trouble comes only when the file is
    // opened. That is why the outcome expected is Failed and not NotChosen.
    route.chooseAnother = [](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/window.pdf"));
        return true;
    };
    QCOMPARE(PrintMainWindow(w, route), ui::PrintOutcome::Failed);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent-folder/window.pdf")));
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
}

void PrintingTest::cancellingThePrintDialogDoesNothing()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("a default printer exists: File, Print prints without a dialog here");
    Driver user;
    FunctionWindow& w = user.w();
    ShowSine(user);
    const QString caption = user.Result();
    // The user closes the standard dialog without printing. The watch is
    // bounded: should no dialog come, it gives up and the check below fails.
    int dialogs = 0;
    int looks = 0;
    QTimer watch;
    watch.setInterval(50);
    // The menu call does not return while the dialog is open, so the dialog has to be closed from
    // a timer, which still fires in the dialog's event loop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
        // About 400 looks of 50 ms each, so the watch gives up after some 20 seconds.
        if (++looks > 400)
            watch.stop();
    });
    watch.start();
    QVERIFY(user.Menu({QStringLiteral("File"), QStringLiteral("Print")}));
    watch.stop();
    QCOMPARE(dialogs, 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(user.Result(), caption);
    QCOMPARE(w.CoeffsInitialised(QStringLiteral("Sine")), 1);
}

void PrintingTest::printsOnePageThroughTheDefaultQueue()
{
    const QString folder = qEnvironmentVariable("QUILLMARK_PRINT_DIR");
    if (folder.isEmpty())
        QSKIP("no print queue: scripts/test.sh sets up a cups-pdf queue where it runs as root or with sudo");
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // A failure and not a skip: the variable says that a queue was prepared, so a printer that is
    // not seen is a fault in the setup.
    QVERIFY2(!printer.isNull(), "a print queue was set up, but no default printer is seen");
    // Listed before printing, so that files left by earlier jobs are not taken for this one's.
    const QStringList before = PdfFiles(folder);

    Driver user;
    ShowSine(user);
    QVERIFY(user.Menu({QStringLiteral("File"), QStringLiteral("Print")})); // no dialog: straight to the default printer

    // The queue empties and the file appears; both are waited for, bounded.
    QStringList added;
    // At most 300 waits of 200 ms, 60 seconds in all, besides the time lpstat itself takes.
    for (int attempt = 0; attempt < 300 && added.isEmpty(); ++attempt) {
        const auto queue = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}, 10000);
        QVERIFY2(queue, "lpstat -o failed");
        // The folder is read only once no job is listed, so that a file still being written is not
        // picked up. If the queue is empty but the file has not appeared yet, added stays empty
        // and the loop looks again.
        if (queue->trimmed().isEmpty()) {
            added = PdfFiles(folder);
            for (const QString& name : before)
                added.removeAll(name);
        }
        if (added.isEmpty())
            QTest::qWait(200);
    }
    // Fails both when the time ran out with nothing and when one print made several files.
    QVERIFY2(added.size() == 1, qPrintable(QStringLiteral("PDF files that came out: %1").arg(added.join(", "))));
    const QString pdf = QDir(folder).filePath(added.first());
    QCOMPARE(PageCount(pdf), 1);
    QTemporaryDir scratch;
    const QImage page = RenderPage(pdf, scratch.path());
    QVERIFY(!page.isNull());
    QVERIFY(NavyPixels(page) > 2000);
}

QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
