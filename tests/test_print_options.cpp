// Print With Options and Print Preview with a real print system: the
// standard print dialog with the picture choices, the page that comes out
// of a private cups-pdf queue, and the ten-second bound when the scheduler
// stops answering.
#include "HangGuard.h"
#include "OutputTesting.h"
#include "PrintQueue.h"
#include "TopicPaths.h"
#include "ui/OutputDialogs.h"
#include "ui/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>

namespace {

// Chooses a printer in the print dialog by its name as listed, a file for
// the PDF printer, and the picture choices; then prints.
DialogDriver::Act PrintDialogChoosing(const QString& printer, const QString& file, bool whole, bool ink)
{
    // Captures are copied because the act runs later, inside the dialog's own event loop, when
    // this function has returned and references to its arguments would dangle.
    return [=](QWidget* modal) {
        auto* dialog = static_cast<QPrintDialog*>(modal);
        auto* printers = dialog->findChild<QComboBox*>("printers");
        // -1 stands both for a dialog without the printer list and for a name that is not in it.
        // Either way the dialog is rejected, so the test goes on to fail at its own checks instead
        // of sitting in an open dialog.
        const int index = printers ? printers->findText(printer, Qt::MatchExactly) : -1;
        if (index < 0) {
            qWarning("no printer \"%s\" in the print dialog", qPrintable(printer));
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(index);
        // An empty name leaves the field alone: throughTheQueue passes none, as its page goes to a
        // queue and not to a file named here.
        if (!file.isEmpty())
            dialog->findChild<QLineEdit*>("filename")->setText(file);
        // The order of the entries is relied on: index 1 is the whole window, 0 the plot area.
        dialog->findChild<QComboBox*>(ui::kAreaChoice)->setCurrentIndex(whole ? 1 : 0);
        dialog->findChild<QCheckBox*>(ui::kInkSaverChoice)->setChecked(ink);
        dialog->accept();
    };
}

// A blank page leaves the box null, 0 by 0. Ratio then gives NaN, which is not below any
// tolerance, so the proportion checks fail as they should.
struct Ink {
    QRect box; // of everything not white
    int navy = 0;
};

Ink InkOf(const QImage& page)
{
    Ink ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // One channel under 235 is enough, so pale tints count as ink while a near-white edge
            // pixel such as (240, 240, 240) does not widen the box.
            if (c.red() < 235 || c.green() < 235 || c.blue() < 235)
                ink.box |= QRect(x, y, 1, 1);
            // A band around dark blue: (0, 0, 128) counts, while black (0, 0, 0) and full blue (0,
            // 0, 255) do not.
            if (c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 170)
                ++ink.navy;
        }
    return ink;
}

// Compares shapes whatever the scale on paper: 621 x 414 gives 1.5 and 378 x 314 about 1.204, far
// enough apart for a tolerance of 0.02 to tell which picture was printed.
double Ratio(QSizeF size)
{
    return size.width() / size.height();
}

} // namespace

class PrintOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void toAPdfFileWithTheChoices_data();
    void toAPdfFileWithTheChoices();
    void printKeepsThePointerReadout();
    void coefficientNamesAsShown_data();
    void coefficientNamesAsShown();
    void cancelledPrintsNothing();
    void throughTheQueue();
    void schedulerThatNoLongerAnswers();
    void cleanupTestCase();

private:
    // Print With Options from the File menu to a PDF file in the folder,
    // with the choices; the file, or nothing when it was not printed.
    QString PrintToFile(FunctionWindow& w, const QTemporaryDir& folder, bool whole, bool ink);

    Queue queue_;
    // False until the private queue runs; the two tests that need it then skip, while those
    // printing to a file still run.
    bool started_ = false;
    HangGuard guard_{40};
};

// The && stops at the first thing that is absent, so the queue is started only where bash and the
// script exist. A queue that does not start is no failure here, it only leaves started_ false.
void PrintOptionsTest::initTestCase()
{
    // Before anything asks the print system: it is found once, when first
    // asked.
    started_ = HaveTool("bash") && QFileInfo::exists(kScript) && queue_.Start();
}

void PrintOptionsTest::toAPdfFileWithTheChoices_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("ink");
    QTest::newRow("whole window, as Print") << true << false;
    QTest::newRow("plot area, ink saver") << false << true;
}

void PrintOptionsTest::toAPdfFileWithTheChoices()
{
    QFETCH(bool, whole);
    QFETCH(bool, ink);
    if (!HaveTool("pdftoppm"))
        QSKIP("pdftoppm (poppler-utils) is needed");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Hyperbola"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("page.pdf");
    // Set up before the shortcut is typed, since the dialog has to be answered while it is open
    // and the results are checked straight after.
    DialogDriver driver(
        {{&QPrintDialog::staticMetaObject, PrintDialogChoosing("Print to File (PDF)", pdf, whole, ink)}});
    guard_.Arm("Print With Options to a file");
    TypeShortcut(w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    guard_.Disarm();
    // Exactly one dialog, and that the print dialog: a message box before or after it would
    // lengthen the list and fail here.
    QCOMPARE(driver.seen, QStringList{"QPrintDialog"});
    const QImage page = RenderPdf(pdf, 40, folder.path());
    QVERIFY(!page.isNull());
    const Ink found = InkOf(page);
    qInfo("ink %d x %d, navy %d", found.box.width(), found.box.height(), found.navy);
    // The picture chosen, in its proportions.
    const QSizeF picture = whole ? QSizeF(621, 414) : QSizeF(378, 314);
    QVERIFY(std::abs(Ratio(found.box.size()) - Ratio(picture)) < 0.02);
    // Works both ways: without ink saver the navy must exceed 2000 pixels at 40 dpi, with it the
    // count must stay at or below that.
    QCOMPARE(found.navy > 2000, !ink);
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The file is always page.pdf, so give each call a fresh folder: a page left by an earlier print
// would satisfy the existence check. The result is empty if the entry was not clicked, the dialog
// was not handled exactly once, or no file came out.
QString PrintOptionsTest::PrintToFile(FunctionWindow& w, const QTemporaryDir& folder, bool whole, bool ink)
{
    const QString pdf = folder.filePath("page.pdf");
    DialogDriver driver(
        {{&QPrintDialog::staticMetaObject, PrintDialogChoosing("Print to File (PDF)", pdf, whole, ink)}});
    guard_.Arm("Print With Options to a file");
    const bool chosen = ClickFileEntry(w, "Print With Options...");
    guard_.Disarm();
    return chosen && driver.handled == 1 && QFileInfo::exists(pdf) ? pdf : QString();
}

void PrintOptionsTest::printKeepsThePointerReadout()
{
    if (!HaveTool("pdftotext"))
        QSKIP("pdftotext (poppler-utils) is needed");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    const QString readout = LeaveReadout(w);
    // Needed for the last check to mean something: every text contains the empty string, so an
    // empty readout would be found on any page.
    QVERIFY(!readout.isEmpty());
    QTemporaryDir folder;
    const QString pdf = PrintToFile(w, folder, true, false);
    QVERIFY(!pdf.isEmpty());
    // A print is of the window as it shows.
    const QString text = RunTool("pdftotext", {pdf, "-"}).value_or(QString());
    QVERIFY2(text.contains(readout), qPrintable(text));
}

void PrintOptionsTest::coefficientNamesAsShown_data()
{
    QTest::addColumn<bool>("ink");
    QTest::newRow("whole window") << false;
    QTest::newRow("whole window, ink saver") << true;
}

void PrintOptionsTest::coefficientNamesAsShown()
{
    QFETCH(bool, ink);
    if (!HaveTool("pdftotext") || !HaveTool("pdftoppm"))
        QSKIP("pdftotext and pdftoppm (poppler-utils) are needed");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Parabola"));
    QTemporaryDir folder;
    const QString pdf = PrintToFile(w, folder, true, ink);
    QVERIFY(!pdf.isEmpty());
    // Each name, "a =", is a letter and its sign, printed in the name box's
    // blue on screen and black on ink saver's paper.
    constexpr int kDpi = 288;
    // At 288 dpi a point is 4 pixels, so a word box starting 100 points across is looked up from
    // pixel 400. The high resolution leaves thin letter strokes with pixels of their full colour.
    const QImage page = RenderPdf(pdf, kDpi, folder.path());
    QVERIFY(!page.isNull());
    const std::vector<PdfWord> words = PdfWords(pdf);
    QStringList found;
    // Written as i + 1 < size so that an empty word list ends the loop at once; size() - 1 would
    // wrap round, being unsigned.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const QString& name = words[i].text;
        // The length is tested as well because contains() alone would also accept "ab" or an empty
        // word. The "=" after it keeps out single letters that stand elsewhere on the page.
        if (words[i + 1].text != QLatin1String("=") || name.size() != 1 || !QStringLiteral("abc").contains(name))
            continue;
        found << name;
        // The darkest pixel is taken because smoothing lightens the edges of a letter.
        // toAlignedRect rounds outwards, so a stroke on the border of the box is not cut off.
        const QColor darkest =
            DarkestIn(page, QTransform::fromScale(kDpi / 72.0, kDpi / 72.0).mapRect(words[i].box).toAlignedRect());
        qInfo("%s = printed in %s", qPrintable(name), qPrintable(darkest.name()));
        if (ink)
            QVERIFY2(darkest.red() < 60 && darkest.green() < 60 && darkest.blue() < 60, qPrintable(darkest.name()));
        else
            QVERIFY2(darkest.red() < 60 && darkest.green() < 60 && darkest.blue() > 180, qPrintable(darkest.name()));
    }
    // Also catches a loop that matched nothing, in which no colour was checked at all.
    QCOMPARE(found, (QStringList{"a", "b", "c"}));
}

void PrintOptionsTest::cancelledPrintsNothing()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    DialogDriver driver({{&QPrintDialog::staticMetaObject, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }}});
    QVERIFY(ClickFileEntry(w, "Print With Options..."));
    // Without this the test would pass even if no dialog had opened to be cancelled.
    QCOMPARE(driver.handled, 1);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
}

void PrintOptionsTest::throughTheQueue()
{
    if (!started_ || !HaveTool("pdftoppm"))
        QSKIP("no print queue could be started here (print-queue.sh needs root or password-less sudo and cups-pdf)");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Ellipse"));
    // Set 200 ms back so that a file or log entry stamped slightly behind the clock still counts
    // as coming after the start.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-200);
    DialogDriver driver({{&QPrintDialog::staticMetaObject, PrintDialogChoosing("PDF", QString(), false, true)}});
    guard_.Arm("Print With Options through the queue");
    QVERIFY(ClickFileEntry(w, "Print With Options..."));
    guard_.Disarm();
    QCOMPARE(driver.handled, 1);
    // Both are needed: an empty job list alone could mean that the job never arrived, and the page
    // count shows that exactly one page was printed.
    QVERIFY2(Eventually([&] { return queue_.Jobs().trimmed().isEmpty() && queue_.PagesSince(start) == 1; }),
             qPrintable(queue_.LogTail()));
    QString pdf;
    for (const QFileInfo& file : QDir(queue_.Output()).entryInfoList({"*.pdf"}, QDir::Files))
        if (file.lastModified() >= start)
            pdf = file.filePath();
    QTemporaryDir scratch;
    const Ink found = InkOf(RenderPdf(pdf, 40, scratch.path()));
    QVERIFY(std::abs(Ratio(found.box.size()) - Ratio(QSizeF(378, 314))) < 0.02);
    // Stricter than the file test: not a single navy pixel may be left with ink saver on.
    QCOMPARE(found.navy, 0);
}

void PrintOptionsTest::schedulerThatNoLongerAnswers()
{
    if (!started_)
        QSKIP("no print queue here");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QVERIFY(queue_.Freeze());
    for (const QString& entry : {QStringLiteral("Print With Options..."), QStringLiteral("Print Preview...")}) {
        QString message;
        // The message box is the expected answer. The other two are handled only so that a dialog
        // opening in spite of the frozen scheduler is closed and does not block the test.
        DialogDriver driver(
            {{&QMessageBox::staticMetaObject,
              [&](QWidget* modal) {
                  message = static_cast<QMessageBox*>(modal)->text();
                  static_cast<QDialog*>(modal)->accept();
              }},
             {&QPrintDialog::staticMetaObject, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }},
             {&QPrintPreviewDialog::staticMetaObject, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }}});
        QElapsedTimer clock;
        clock.start();
        guard_.Arm(entry + " with a frozen scheduler");
        QVERIFY(ClickFileEntry(w, entry));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        guard_.Disarm();
        qInfo("%s returned after %lld ms: %s", qPrintable(entry), clock.elapsed(), qPrintable(message));
        // The seconds come from the program's own constant, so changing the patience needs no
        // change here. If no box came, message is still empty and this fails.
        QVERIFY2(message.contains(QStringLiteral("did not answer within %1 seconds").arg(ui::kPrintPatienceSeconds)),
                 qPrintable(message));
        QVERIFY(!QGuiApplication::overrideCursor());
    }
    // Thawed before the window is used again, to show that plotting goes on normally after the two
    // refusals.
    QVERIFY(queue_.Thaw());
    user.TypeAndReplot({"3"});
    QCOMPARE(user.Result(), QStringLiteral("y = 3.Sin(x)"));
}

void PrintOptionsTest::cleanupTestCase()
{
    // A failed check leaves its test at once, possibly with the scheduler still frozen, so it is
    // thawed again before it is stopped.
    queue_.Thaw();
    queue_.Stop();
}

QTEST_MAIN(PrintOptionsTest)
#include "test_print_options.moc"
