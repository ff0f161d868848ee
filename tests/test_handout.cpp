// The handout as students get it: one PDF page, read back with poppler's
// tools: the title, the equations, the readouts and every line of the
// theory text, bold runs bold, on the paper of the locale.
#include "OutputTesting.h"
#include "TopicPaths.h"
#include "output/Handout.h"
#include "theory/TheoryTexts.h"
#include "ui/OutputDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString Squeezed(const QString& text)
{
    return text.simplified();
}

std::optional<QString> PdfText(const QString& pdf)
{
    return RunTool("pdftotext", {pdf, "-"});
}

QString PageSize(const QString& pdf)
{
    const std::optional<QString> info = RunTool("pdfinfo", {pdf});
    if (!info)
        return {};
    for (const QString& line : info->split('\n'))
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed();
    return {};
}

int Pages(const QString& pdf)
{
    const std::optional<QString> info = RunTool("pdfinfo", {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info.value_or(QString()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The handout of a topic, written from the window.
QString WriteHandout(FunctionWindow& w, const QString& folder, const QString& name = "handout.pdf",
                     const QPageSize& paper = QPageSize(QPageSize::A4),
                     output::Area area = output::Area::PlotWithEquations)
{
    const QString file = folder + '/' + name;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(output::HandoutBytes(w, {area, true}, paper));
    return file;
}

} // namespace

Q_DECLARE_METATYPE(output::Area)

class HandoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLineOfTheTheory_data();
    void everyLineOfTheTheory();
    void readoutsOfTheConics_data();
    void readoutsOfTheConics();
    void boldRunsAreBold();
    void eachTextOnceAndNoneSmall_data();
    void eachTextOnceAndNoneSmall();
    void paperOfTheLocale_data();
    void paperOfTheLocale();
    void fromTheMenu();
};

void HandoutTest::initTestCase()
{
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo") || !HaveTool("pdftohtml"))
        QSKIP("poppler-utils (pdftotext, pdfinfo, pdftohtml) are needed");
}

void HandoutTest::everyLineOfTheTheory_data()
{
    QTest::addColumn<QString>("topic");
    for (const char* topic : {"Sine", "Tangent", "Ellipse", "Hyperbola", "Polynomial", "LinePS", "Logarithmic", "Globe",
                              "Combo1", "Orbits"})
        QTest::newRow(topic) << topic;
}

void HandoutTest::everyLineOfTheTheory()
{
    QFETCH(QString, topic);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(topic));
    QTemporaryDir folder;
    const QString pdf = WriteHandout(w, folder.path());
    QCOMPARE(Pages(pdf), 1);
    const std::optional<QString> text = PdfText(pdf);
    QVERIFY(text);
    const QString all = Squeezed(*text);
    QVERIFY(all.contains(Squeezed(user.Title())));
    if (!user.Result().isEmpty())
        QVERIFY(all.contains("Resulting equation: " + Squeezed(user.Label(ShownText::Result)->text())));
    if (!user.GeneralForm().isEmpty())
        QVERIFY(all.contains("General form: " + Squeezed(user.Label(ShownText::GeneralForm)->text())));
    // The text reflowed to the page's width: every line of the box is in it,
    // the last ones too.
    const theory::Text* theory = theory::FindText(w.currentTopic);
    QVERIFY(theory);
    for (const theory::Line& line : theory->lines) {
        QString whole;
        for (const theory::Run& run : line.runs)
            whole += run.text;
        QVERIFY2(all.contains(Squeezed(whole)), qPrintable(whole));
    }
}

void HandoutTest::readoutsOfTheConics_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("readouts");
    QTest::newRow("Ellipse") << "Ellipse" << QStringList{"Eccentricity = 0.70", "Foci = (-4.9, 0.0), (4.9, 0.0)"};
    QTest::newRow("Hyperbola") << "Hyperbola" << QStringList{"Foci = (-7.1, 0.0), (7.1, 0.0)"};
    QTest::newRow("Parabola") << "Parabola" << QStringList{"Focus = (0.0, 2.5)", "Directrix = -2.5"};
    QTest::newRow("Orbits, a label printed blank, then with its value")
        << "Orbits" << QStringList{"Eccentricity = 0.70"};
    QTest::newRow("Sine has none") << "Sine" << QStringList{};
}

void HandoutTest::readoutsOfTheConics()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, readouts);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(topic));
    QCOMPARE(output::TitleStripReadouts(w), readouts);
    QTemporaryDir folder;
    const QString all = Squeezed(PdfText(WriteHandout(w, folder.path())).value_or(QString()));
    for (const QString& readout : readouts)
        QVERIFY2(all.contains(readout), qPrintable(readout));
    QVERIFY(!all.contains("Orrindale"));
}

void HandoutTest::boldRunsAreBold()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Tangent"));
    QTemporaryDir folder;
    const QString pdf = WriteHandout(w, folder.path());
    const std::optional<QString> xml = RunTool("pdftohtml", {"-xml", "-stdout", "-i", pdf});
    QVERIFY(xml);
    // The bold coefficient letters of the Tangent text, bold in their
    // paragraph: "Cosine, a does not set ..." with "a" alone in bold.
    QVERIFY2(xml->contains(QRegularExpression("<b>a\\s*</b>")), qPrintable(xml->left(3000)));
    QVERIFY(xml->contains(QRegularExpression("<b>b\\s*</b>")));
    // The plain text around them is not.
    QVERIFY(!xml->contains(QRegularExpression("<b>[^<]*does not set")));
}

void HandoutTest::paperOfTheLocale_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value, the only locale variables set
    QTest::addColumn<bool>("installed");        // the locale compiled where the C library looks
    QTest::addColumn<QString>("size");          // as pdfinfo names it
    // A fresh minimal install has no locale but C.UTF-8: the paper then
    // follows the territory the locale's name gives.
    QTest::newRow("C.UTF-8") << QStringList{"LC_PAPER=C.UTF-8"} << false << "(A4)";
    QTest::newRow("en_US.UTF-8, installed") << QStringList{"LC_PAPER=en_US.UTF-8"} << true << "(letter)";
    QTest::newRow("en_US.UTF-8, not installed") << QStringList{"LC_PAPER=en_US.UTF-8"} << false << "(letter)";
    QTest::newRow("LANG fr_CA.UTF-8, not installed") << QStringList{"LANG=fr_CA.UTF-8"} << false << "(letter)";
    QTest::newRow("es_MX, no codeset, not installed") << QStringList{"LANG=es_MX"} << false << "(letter)";
    QTest::newRow("de_DE.UTF-8, not installed") << QStringList{"LANG=de_DE.UTF-8"} << false << "(A4)";
    QTest::newRow("LC_PAPER before LANG") << QStringList{"LANG=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"} << false << "(A4)";
    QTest::newRow("LC_ALL before LC_PAPER")
        << QStringList{"LC_ALL=en_US.UTF-8", "LC_PAPER=de_DE.UTF-8"} << false << "(letter)";
}

void HandoutTest::eachTextOnceAndNoneSmall_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<output::Area>("area");
    const output::Area plot = output::Area::PlotWithEquations;
    const output::Area whole = output::Area::WholeWindow;
    QTest::newRow("Sine") << "Sine" << QPageSize::A4 << 1 << plot;
    QTest::newRow("Ellipse") << "Ellipse" << QPageSize::A4 << 1 << plot;
    QTest::newRow("Parabola, A4") << "Parabola" << QPageSize::A4 << 1 << plot;
    QTest::newRow("Parabola, Letter: the theory goes on") << "Parabola" << QPageSize::Letter << 2 << plot;
    // The window's title strip shows the readouts in the picture.
    QTest::newRow("Ellipse, whole window, A4") << "Ellipse" << QPageSize::A4 << 1 << whole;
    QTest::newRow("Parabola, whole window, Letter") << "Parabola" << QPageSize::Letter << 2 << whole;
}

void HandoutTest::eachTextOnceAndNoneSmall()
{
    QFETCH(QString, topic);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(int, pages);
    QFETCH(output::Area, area);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(topic));
    QTemporaryDir folder;
    const QString pdf = WriteHandout(w, folder.path(), "handout.pdf", QPageSize(paper), area);
    const QString all = Squeezed(PdfText(pdf).value_or(QString()));
    // The title and the equations once each above the theory, which may
    // quote them.
    const qsizetype theory = all.indexOf(" Theory ");
    QVERIFY(theory > 0);
    const QString head = all.left(theory);
    // The whole window's theory box, in the picture, may quote them too.
    QStringList once = output::TitleStripReadouts(w);
    if (area != output::Area::WholeWindow)
        once << user.Title() << user.Label(ShownText::GeneralForm)->text() << user.Label(ShownText::Result)->text();
    for (const QString& text : once)
        QVERIFY2(head.count(Squeezed(text)) == 1, qPrintable(Squeezed(text) + ": " + head));
    // No word is smaller than 10 points: a box as high as the font's ascent
    // and descent, 1.117 times its size in the sans-serif face.
    const std::vector<PdfWord> words = PdfWords(pdf);
    QVERIFY(words.size() > 100);
    const auto smallest = std::min_element(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.height() < b.box.height();
    });
    qInfo("smallest word: '%s', %.2f points high", qPrintable(smallest->text), smallest->box.height());
    QVERIFY2(smallest->box.height() >= 11.1, qPrintable(smallest->text));
    // A long theory goes on to the next page, where it ends.
    QCOMPARE(Pages(pdf), pages);
    QCOMPARE(words.back().page, pages);
}

void HandoutTest::paperOfTheLocale()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, installed);
    QFETCH(QString, size);
    QTemporaryDir folder;
    // The C library looks for locales only here: an empty folder is a
    // machine with none installed.
    const QString locales = folder.filePath("locales");
    QDir().mkpath(locales);
    if (installed) {
        // localedef ends with status 1 for mere warnings and leaves an empty
        // folder where it had no definitions: the compiled paper is what
        // tells.
        RunTool("localedef", {"-i", "en_US", "-f", "UTF-8", locales + "/en_US.UTF-8"}, 60000);
        if (!QFileInfo::exists(locales + "/en_US.UTF-8/LC_PAPER"))
            QSKIP("en_US.UTF-8 could not be compiled here (localedef needs the locales package's definitions)");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    for (const QString& name : environment.keys())
        if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
            environment.remove(name);
    environment.insert("LOCPATH", locales);
    for (const QString& variable : variables)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    const QString pdf = folder.filePath("paper.pdf");
    process.start(QUILLMARK_PROGRAM, {"--export", pdf, "--plot", "Parabola", "--handout"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString made = PageSize(pdf);
    QVERIFY2(made.endsWith(size), qPrintable(variables.join(' ') + ": " + made));
}

void HandoutTest::fromTheMenu()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Parabola"));
    QTemporaryDir folder;
    bool inkSaverOffered = false;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              // Ink saver is on from the start.
                              inkSaverOffered = dialog->findChild<QCheckBox*>(ui::kInkSaverChoice)->isChecked();
                              QCOMPARE(dialog->nameFilters(), QStringList{"PDF document (*.pdf)"});
                              dialog->setDirectory(folder.path());
                              dialog->findChild<QLineEdit*>("fileNameEdit")->setText("parabola");
                              static_cast<QDialog*>(dialog)->accept();
                          }}});
    QVERIFY(ClickFileEntry(w, "Export Handout..."));
    QCOMPARE(driver.handled, 1);
    QVERIFY(inkSaverOffered);
    const QString pdf = folder.filePath("parabola.pdf");
    QCOMPARE(Pages(pdf), 1);
    QVERIFY(Squeezed(PdfText(pdf).value_or(QString())).contains("Resulting equation:"));
    // Ink saver: the page has no navy.
    const QImage page = RenderPdf(pdf, 30, folder.path());
    int navy = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            navy += QColor(page.pixel(x, y)).blue() > 100 && QColor(page.pixel(x, y)).red() < 40 &&
                    QColor(page.pixel(x, y)).green() < 40;
    QCOMPARE(navy, 0);
}

QTEST_MAIN(HandoutTest)
#include "test_handout.moc"
