// A typed function leaves the window as the catalogue's functions do, each
// output carrying the function as its title: the exported pictures (read by
// ImageMagick, poppler and the SVG itself), the handout (poppler) and the
// printed page (through a cups-pdf queue of the test's own). And it animates
// as they do, its family left on screen with Clear Before Plot off.
#include "Driver.h"
#include "OutputTesting.h"
#include "PrintQueue.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "teach/TeachingTools.h"

#include <QTemporaryDir>

namespace {

// The function of every case but one, and what its outputs are titled.
const QString kTyped = QStringLiteral("a*sin(b*x)");
const QString kHeading = QStringLiteral("y = a sin(b x)");
const QString kResult = QStringLiteral("y = 2 sin(3x)");

// The typed function chosen, typed and plotted with a = 2, b = 3.
void ShowTyped(Driver& user)
{
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    user.TypeFunction(kTyped);
    user.TypeAndReplot({QStringLiteral("2"), QStringLiteral("3")});
    QCOMPARE(user.Result(), kResult);
}

// The title a picture file carries, as its own readers find it.
QString TitleOf(const QString& file)
{
    if (file.endsWith(QLatin1String(".png")))
        return RunTool("identify", {"-format", "%[Title]", file}).value_or(QString()).trimmed();
    if (file.endsWith(QLatin1String(".pdf"))) {
        const QString info = RunTool("pdfinfo", {file}).value_or(QString());
        const QRegularExpressionMatch m = QRegularExpression("^Title:\\s*(.*)$", QRegularExpression::MultilineOption)
                                              .match(info);
        return m.hasMatch() ? m.captured(1).trimmed() : QString();
    }
    const QRegularExpressionMatch m =
        QRegularExpression("<title>([^<]*)</title>").match(QString::fromUtf8(ReadAll(file)));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString PdfText(const QString& pdf)
{
    return RunTool("pdftotext", {pdf, "-"}).value_or(QString()).simplified();
}

} // namespace

class OwnFunctionOutputsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exportedPictureIsTitledWithTheFunction_data();
    void exportedPictureIsTitledWithTheFunction();
    void handoutIsTitledWithTheFunction();
    void printedPageIsTitledWithTheFunction();
    void animationLeavesTheFamily();
};

void OwnFunctionOutputsTest::initTestCase()
{
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("identify"))
        QSKIP("poppler-utils (pdftotext, pdfinfo) and imagemagick (identify) read the outputs back");
}

void OwnFunctionOutputsTest::exportedPictureIsTitledWithTheFunction_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::newRow("PNG") << "plot.png" << kTyped << "Quillmark: " + kHeading;
    QTest::newRow("SVG") << "plot.svg" << kTyped << "Quillmark: " + kHeading;
    QTest::newRow("PDF") << "plot.pdf" << kTyped << "Quillmark: " + kHeading;
    QTest::newRow("PDF, another function") << "plot.pdf" << "a x^2 + b" << "Quillmark: y = a x^2 + b";
}

void OwnFunctionOutputsTest::exportedPictureIsTitledWithTheFunction()
{
    QFETCH(QString, file);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    user.TypeFunction(typed);
    user.Replot();
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    {
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(path, 0, false, false)}});
        TypeShortcut(user.w(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.handled, 1);
    }
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(TitleOf(path), title);
    // The picture is of the function: its result row is in it.
    if (file.endsWith(QLatin1String(".pdf")))
        QVERIFY2(PdfText(path).contains(user.Result()), qPrintable(PdfText(path)));
}

void OwnFunctionOutputsTest::handoutIsTitledWithTheFunction()
{
    Driver user;
    ShowTyped(user);
    QTemporaryDir folder;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              dialog->setDirectory(folder.path());
                              dialog->findChild<QLineEdit*>("fileNameEdit")->setText("handout");
                              static_cast<QDialog*>(dialog)->accept();
                          }}});
    QVERIFY(ClickFileEntry(user.w(), "Export Handout..."));
    QCOMPARE(driver.handled, 1);
    const QString pdf = folder.filePath("handout.pdf");
    QCOMPARE(TitleOf(pdf), kHeading);
    const QString text = PdfText(pdf);
    QVERIFY2(text.startsWith(kHeading), qPrintable(text));
    QVERIFY2(text.contains("Resulting equation: " + kResult), qPrintable(text));
}

void OwnFunctionOutputsTest::printedPageIsTitledWithTheFunction()
{
    Queue queue;
    if (!QFileInfo::exists(kScript) || !queue.Start())
        QSKIP("no print queue could be started here (print-queue.sh needs root or password-less sudo and cups-pdf)");
    const auto stop = qScopeGuard([&] { queue.Stop(); });
    Driver user;
    ShowTyped(user);
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-200); // file times run on a coarser clock
    QVERIFY(ClickFileEntry(user.w(), "Print"));
    QVERIFY(QTest::qWaitFor([&] { return queue.PagesSince(start) == 1; }, 30000));
    // The job is named after the function, and cups-pdf names the page and
    // titles it after the job.
    const QStringList pages = QDir(queue.Output()).entryList({"*.pdf"}, QDir::Files);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages.first().contains("y-a-sin-b-x"), qPrintable(pages.first()));
    // Read once cups-pdf has finished writing it.
    const QString page = QDir(queue.Output()).filePath(pages.first());
    QVERIFY(QTest::qWaitFor([&] { return RunTool("pdfinfo", {page}).has_value(); }, 30000));
    QCOMPARE(TitleOf(page), QStringLiteral("(y-a-sin-b-x)"));
}

void OwnFunctionOutputsTest::animationLeavesTheFamily()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    user.TypeFunction(QStringLiteral("a x"));
    user.ClearBeforePlot(false);
    const QString before = user.Result();
    ui::ScrollBar* bar = user.Bar(0);
    const int from = bar->value();
    QVERIFY(ClickMenuPath(user.w(), {"View", "Animate", "a"}));
    // Five steps or more, then stopped where it came to.
    QVERIFY(QTest::qWaitFor([&] { return std::abs(bar->value() - from) >= 5; }, 5000));
    QVERIFY(ClickMenuPath(user.w(), {"View", "Animate", "Stop Animation"}));
    const int to = bar->value();
    QVERIFY(!teach::TeachingToolsOf(user.w())->animator.Running());
    // The result row and the session follow the bar; each line of the
    // family is on the plot where x = 1, at its own slope.
    QVERIFY(user.Result() != before);
    QCOMPARE(user.Session().coefficients[0].value, to / 10.0);
    ui::Surface* plot = user.PlotArea();
    QVERIFY(from != to);
    for (int tenths : {from, (from + to) / 2, to})
        QVERIFY2(plot->ColourAt(QPointF(10.0, -tenths)) == plot::kCyan, qPrintable(QString::number(tenths)));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    OwnFunctionOutputsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_own_function_outputs.moc"
