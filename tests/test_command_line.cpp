// quillmark --export as people run it: the real program, started with no
// display, writing real files, and refusing what it cannot do with one line
// and status 2, writing nothing.
#include "OutputTesting.h"
#include "TopicPaths.h"
#include "cli/CommandLine.h"
#include "cli/Export.h"
#include "output/Export.h"

#include <QTemporaryDir>

namespace {

// Hidden files are listed too, so a temporary or half-written file left behind by a run shows up
// in the comparison. Folders are left out, which lets writeFaultsOnTheCommandLine keep a folder
// named folder.pdf beside the file it counts.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot once for each row its
// _data partner adds. Most slots start the program through RunProgram in a temporary folder and
// judge it by status, the two output streams and the files left there. sameAsTheMenuExport sets
// such a run against a window driven in this process, while zoomStepsStopAtTheEnds and
// captionsOfEveryEntryAreFound call the cli functions directly and start no program.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void writesEachFormat_data();
    void writesEachFormat();
    void valuesAreTypedAsAUserTypesThem();
    void severalPicturesInOneRun_data();
    void severalPicturesInOneRun();
    void stepsPastTheZoomLimitChangeNothing_data();
    void stepsPastTheZoomLimitChangeNothing();
    void hostileValuesNeverCrash();
    void sameAsTheMenuExport();
    void coefficientNamesAsShown_data();
    void coefficientNamesAsShown();
    void writeFaultsOnTheCommandLine();
    void helpListsEveryOption();
    void captionsOfEveryEntryAreFound();
    void zoomStepsStopAtTheEnds_data();
    void zoomStepsStopAtTheEnds();
};

// A row pairs a full argument list with a piece of text the error line must contain. Rows differ
// in how much they pin down: some hold nearly the whole message, others just the option or value
// at fault, which leaves the wording free to change.
void CommandLineTest::faults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // in the one line on standard error
    QTest::newRow("unknown caption") << QStringList{"--export", "a.png", "--plot", "Sinus"} << "'Sinus'";
    QTest::newRow("a submenu is not a function") << QStringList{"--export", "a.png", "--plot", "Conic"} << "'Conic'";
    // This row and the next two fix both counts and their grammar: 3 slots with 4 values, 1 slot
    // with 2 values, and 0 slots with 1 value, which needs "was" instead of "were".
    QTest::newRow("too many values") << QStringList{"--export", "a.png", "--plot", "Sine", "--coefficients", "1,2,3,4"}
                                     << "Sine has 3 coefficient slots; 4 values were given";
    QTest::newRow("one slot") << QStringList{"--export", "a.png", "--plot", "Globe", "--coefficients", "1,2"}
                              << "Globe has 1 coefficient slot; 2 values were given";
    QTest::newRow("no slot") << QStringList{"--export", "a.png", "--plot", "Planet X", "--coefficients", "1"}
                             << "Planet X has 0 coefficient slots; 1 value was given";
    // The bad text is the second value, after a good 2, so the message has to quote the one value
    // at fault and not the whole list. The empty text gives "2,", whose second value is empty and
    // is reported as ''.
    for (const char* typo : {"abc", "1/2", "7a", "", "0x10", "nan", "-"})
        QTest::addRow("not a number: '%s'", typo)
            << QStringList{"--export", "a.png", "--plot", "Sine", "--coefficients", QStringLiteral("2,%1").arg(typo)}
            << QStringLiteral("'%1' is not a number").arg(typo);
    // An absolute path, so it does not depend on the temporary folder. It needs a system where
    // /etc/passwd exists as a plain file; the message names that part of the path, not a.png.
    QTest::newRow("through a file") << QStringList{"--export", "/etc/passwd/a.png", "--plot", "Sine"}
                                    << "/etc/passwd is a file, not a folder";
    // 40000 sevens are all digits, so it is the length that is refused here.
    // hostileValuesNeverCrash has the other side: 400 nines are accepted.
    QTest::newRow("a value longer than a box takes")
        << QStringList{"--export", "a.png", "--plot", "Sine", "--coefficients", QString(40000, '7')} << "longer";
    QTest::newRow("unknown extension") << QStringList{"--export", "a.gif", "--plot", "Sine"} << "a.gif";
    QTest::newRow("no extension") << QStringList{"--export", "picture", "--plot", "Sine"} << "picture";
    QTest::newRow("unknown option") << QStringList{"--export", "a.png", "--plot", "Sine", "--colour"} << "colour";
    // --export comes last, so no argument is left for it to take. An argument that is there but
    // empty is a different fault, covered by the empty file name row.
    QTest::newRow("missing argument") << QStringList{"--plot", "Sine", "--export"} << "export";
    QTest::newRow("no caption") << QStringList{"--export", "a.png"} << "--plot";
    QTest::newRow("empty file name") << QStringList{"--export", "", "--plot", "Sine"} << "file name";
    QTest::newRow("plot without export") << QStringList{"--plot", "Sine"} << "--export";
    QTest::newRow("function half read") << QStringList{"--export", "a.png", "--function", "sin(2x"}
                                        << "--function: a closing bracket is missing after sin(2x";
    QTest::newRow("function unknown name") << QStringList{"--export", "a.svg", "--function", "sinx"}
                                           << "unknown name 'sinx'";
    QTest::newRow("function too long") << QStringList{"--export", "a.png", "--function", QString(1001, 'x')}
                                       << "--function";
    // --function may stand beside --plot when the caption is Own Function, as the typed function
    // handout row of writesEachFormat_data does; any other caption, such as Sine here, contradicts
    // it.
    QTest::newRow("function and another caption")
        << QStringList{"--export", "a.png", "--function", "x", "--plot", "Sine"} << "'Sine'";
    QTest::newRow("degrees of a catalogue function") << QStringList{"--export", "a.png", "--plot", "Sine", "--degrees"}
                                                     << "--degrees";
    QTest::newRow("function without export") << QStringList{"--function", "x"} << "--export";
    // In "a x" the x is the variable and a the one parameter, so a typed function has as many
    // slots as it has parameters: 1 slot here, for 2 values.
    QTest::newRow("more values than parameters")
        << QStringList{"--export", "a.png", "--function", "a x", "--coefficients", "1,2"} << "1 coefficient slot";
    // 5 is a number but out of range; 2.5 is accepted in writesEachFormat_data. The quotes in '5'
    // make sure the value itself is named, not some other 5 in the line.
    QTest::newRow("size too large") << QStringList{"--export", "a.png", "--plot", "Sine", "--size", "5"} << "'5'";
    QTest::newRow("size not a number") << QStringList{"--export", "a.png", "--plot", "Sine", "--size", "big"}
                                       << "'big'";
    QTest::newRow("size for SVG") << QStringList{"--export", "a.svg", "--plot", "Sine", "--size", "2"} << "PNG";
    QTest::newRow("zoom not a number") << QStringList{"--export", "a.png", "--plot", "Sine", "--zoom-in", "two"}
                                       << "'two'";
    // The program refuses this count outright, though cli::ZoomAfter accepts the same number and
    // stops at the farthest zoom. The limit on the option is therefore checked before any zooming.
    QTest::newRow("zoom far too many") << QStringList{"--export", "a.png", "--plot", "Sine", "--zoom-out", "1000000"}
                                       << "1000000";
    QTest::newRow("zoom both ways") << QStringList{"--export",  "a.png", "--plot",     "Sine",
                                                   "--zoom-in", "1",     "--zoom-out", "1"}
                                    << "together";
    QTest::newRow("handout as PNG") << QStringList{"--export", "a.png", "--plot", "Sine", "--handout"} << "a.png";
    // A fault in any picture's options is found before the first is written.
    QTest::newRow("second picture without a caption")
        << QStringList{"--export", "a.png", "--plot", "Sine", "--export", "b.png"} << "--plot";
    // The first picture is complete and could be written, yet faults() expects an empty folder, so
    // a program that wrote a.png before reading the second group would fail here.
    QTest::newRow("second picture with a bad size")
        << QStringList{"--export", "a.png", "--plot", "Sine", "--export", "b.png", "--plot", "Sine", "--size", "9"}
        << "'9'";
    // --display-size applies to the run as a whole, so it is refused once it stands among the
    // options of a picture.
    QTest::newRow("display size inside a later picture")
        << QStringList{"--export", "a.png", "--plot", "Sine", "--export", "b.png", "--plot", "Sine",
                       "--display-size", "200"}
        << "whole run";
}

// A refusal is judged on all its sides at once: status, one line on standard error that names the
// fault, nothing on standard output, and no file. The folder is new for each row, so files from
// another row cannot confuse the last check.
void CommandLineTest::faults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(arguments, folder.path());
    QCOMPARE(run.status, cli::kFaultStatus);
    // The line break that ends the message would otherwise give an empty last part and make the
    // count 2.
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(run.err));
    QVERIFY2(lines.first().startsWith("quillmark: ") && lines.first().contains(named), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(FilesIn(folder.path()), QStringList());
}

// start holds the first bytes the file must have, which tell the format apart whatever the
// extension says. An SVG or PDF row leaves pngSize as QSize(), which is invalid and switches the
// size check off. The file name must be the second argument, because writesEachFormat() reads it
// from there.
void CommandLineTest::writesEachFormat_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QSize>("pngSize");
    // The caption is in small letters here and in capitals in the next row, so both also show that
    // case does not matter to --plot.
    QTest::newRow("PNG") << QStringList{"--export", "out.png", "--plot", "sine"} << QByteArray("\x89PNG")
                         << QSize(378, 314);
    // 1553 by 1035 is 621 by 414 times 2.5, with the width of 1552.5 taken up to a whole pixel.
    QTest::newRow("PNG 2.5x, whole window")
        << QStringList{"--export", "out.png", "--plot", "ELLIPSE", "--whole-window", "--size", "2.5"}
        << QByteArray("\x89PNG") << QSize(1553, 1035);
    QTest::newRow("SVG, ink saver") << QStringList{"--export", "out.svg", "--plot", "Point Slope Form", "--ink-saver"}
                                    << QByteArray("<?xml") << QSize();
    QTest::newRow("PDF, zoomed out") << QStringList{"--export", "out.pdf", "--plot", "Orbits", "--zoom-out", "2"}
                                     << QByteArray("%PDF") << QSize();
    QTest::newRow("handout") << QStringList{"--export", "out.pdf", "--plot", "Converging Lines", "--handout"}
                             << QByteArray("%PDF") << QSize();
    // The three values go to a, b and c, so the curve drawn is 2/(x - 1) + 0.5.
    QTest::newRow("typed function, PNG")
        << QStringList{"--export", "out.png", "--function", "a/(x - b) + c", "--coefficients", "2,1,0.5"}
        << QByteArray("\x89PNG") << QSize(378, 314);
    QTest::newRow("typed function in degrees, SVG")
        << QStringList{"--export", "out.svg", "--function", "a sin(b x)", "--degrees"} << QByteArray("<?xml") << QSize();
    QTest::newRow("typed function, PDF") << QStringList{"--export", "out.pdf", "--function", "x^2 sin x"}
                                         << QByteArray("%PDF") << QSize();
    QTest::newRow("typed function, handout")
        << QStringList{"--export", "out.pdf", "--plot", "Own Function", "--function", "1/x", "--handout"}
        << QByteArray("%PDF") << QSize();
}

void CommandLineTest::writesEachFormat()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, start);
    QFETCH(QSize, pngSize);
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(arguments, folder.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // A successful export prints nothing on either stream, so warnings from the toolkit would fail
    // the row as well.
    QVERIFY2(run.err.isEmpty() && run.out.isEmpty(), qPrintable(run.err + run.out));
    const QString file = folder.filePath(arguments[1]);
    // An exact list, not a mere test that the file exists: a leftover temporary file beside the
    // picture is a failure too.
    QCOMPARE(FilesIn(folder.path()), QStringList{arguments[1]});
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(start.size()) == start);
    // QSize() is -1 by -1 and so not valid; SVG and PDF rows stop here.
    if (pngSize.isValid())
        QCOMPARE(QImage(file).size(), pngSize);
}

void CommandLineTest::valuesAreTypedAsAUserTypesThem()
{
    QTemporaryDir folder;
    // Typed, then Replot: the result equation shows them, and the picture
    // is zoomed in once.
    const ProgramRun run = RunProgram(
        {"--export", "sine.svg", "--plot", "Sine", "--coefficients", "2,3,1", "--zoom-in", "1"}, folder.path());
    QCOMPARE(run.status, 0);
    QFile file(folder.filePath("sine.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // The values fill the slots in order: 2 is the factor, 3 goes with x, and 1 is added. The ">"
    // and "</text>" around the equation make it the whole content of one text element, so a longer
    // equation that merely contains it does not pass.
    QVERIFY2(svg.contains(">y = 2.Sin(3x + 1)</text>"), qPrintable(svg.left(600)));
    // Fewer values than slots leave the others at their defaults.
    const ProgramRun fewer =
        RunProgram({"--export", "c.svg", "--plot", "Circle", "--coefficients", "7"}, folder.path());
    QCOMPARE(fewer.status, 0);
    QFile circle(folder.filePath("c.svg"));
    QVERIFY(circle.open(QIODevice::ReadOnly));
    // The 7 fills the first slot, the radius, and 7 squared is 49. The centre at x = 1, y = 0
    // comes from the defaults of the slots not given.
    QVERIFY(QString::fromUtf8(circle.readAll()).contains(QStringLiteral("(x - 1)\u00B2 + y\u00B2 = 49</text>")));
    // A typed function: its parameters take the values in letter order, and
    // --degrees reads its x as an angle.
    const ProgramRun typed = RunProgram(
        {"--export", "t.svg", "--function", "b*sin(a*x)", "--coefficients", "2,3", "--degrees"}, folder.path());
    QCOMPARE(typed.status, 0);
    QFile own(folder.filePath("t.svg"));
    QVERIFY(own.open(QIODevice::ReadOnly));
    const QString typedSvg = QString::fromUtf8(own.readAll());
    // Letter order, not the order of appearance: b is written first in the text, yet a takes the 2
    // and b the 3, which gives 3 sin(2x).
    QVERIFY2(typedSvg.contains(">y = 3 sin(2x)</text>"), qPrintable(typedSvg.left(600)));
    // The label of the x axis is the visible effect of --degrees.
    QVERIFY(typedSvg.contains(">X: 20 degrees/division</text>"));
}

void CommandLineTest::severalPicturesInOneRun_data()
{
    // Groups of one run, each "--export FILE ..." up to the next; each must
    // be the very file the same group writes in a run of its own.
    QTest::addColumn<QList<QStringList>>("groups");
    // Both groups plot Sine, so a value, zoom step or ink setting left over from a.svg would
    // change b.svg and break the comparison with its own run.
    QTest::newRow("options of the first not carried over")
        << QList<QStringList>{{"--export", "a.svg", "--plot", "Sine", "--coefficients", "2,3,1", "--zoom-in", "1",
                               "--ink-saver"},
                              {"--export", "b.svg", "--plot", "Sine"}};
    QTest::newRow("three formats, the last the whole window")
        << QList<QStringList>{{"--export", "a.png", "--plot", "Circle", "--size", "2"},
                              {"--export", "b.pdf", "--plot", "Planet X", "--zoom-out", "2"},
                              {"--export", "c.svg", "--plot", "ellipse", "--whole-window"}};
    // The second group asks for Own Function without a text. It must show what a fresh run shows,
    // not the k x^3, the 0.5 or the degrees of the group before it.
    QTest::newRow("typed functions, none carried over")
        << QList<QStringList>{{"--export", "a.svg", "--function", "k x^3", "--coefficients", "0.5", "--degrees"},
                              {"--export", "b.svg", "--plot", "Own Function"},
                              {"--export", "c.png", "--function", "1/x"}};
    // The run starts with --plot, so the file name is not the second argument in this group;
    // severalPicturesInOneRun() therefore searches for --export.
    QTest::newRow("options before the first export belong to it")
        << QList<QStringList>{{"--plot", "Tangent", "--zoom-out", "1", "--export", "a.svg"},
                              {"--export", "b.svg", "--plot", "Tangent"}};
}

// All groups are joined into one command line and run once, then each group is run again in a
// folder of its own and the two files are compared. This catches any state that leaks from one
// picture to the next, without stored reference pictures.
void CommandLineTest::severalPicturesInOneRun()
{
    QFETCH(QList<QStringList>, groups);
    QTemporaryDir together;
    QStringList all;
    for (const QStringList& group : groups)
        all += group;
    const ProgramRun run = RunProgram(all, together.path());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    for (const QStringList& group : groups) {
        QTemporaryDir alone;
        QCOMPARE(RunProgram(group, alone.path()).status, 0);
        const QString name = group[group.indexOf(QStringLiteral("--export")) + 1];
        QFile mine(together.filePath(name));
        QFile own(alone.filePath(name));
        QVERIFY2(mine.open(QIODevice::ReadOnly), qPrintable(name));
        QVERIFY(own.open(QIODevice::ReadOnly));
        const QByteArray bytes = mine.readAll();
        // Two empty or cut-off files would compare as equal, so the size is checked first.
        QVERIFY(bytes.size() > 1000);
        // PDF files carry the moment they were made; the rest must match.
        if (name.endsWith(QLatin1String(".pdf")))
            QCOMPARE(bytes.size(), own.readAll().size());
        else
            QCOMPARE(bytes, own.readAll());
    }
    // One file for each group and nothing else. The groups of a row need different file names for
    // this to hold.
    QCOMPARE(FilesIn(together.path()).size(), groups.size());
}

void CommandLineTest::stepsPastTheZoomLimitChangeNothing_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("plot");
    QTest::newRow("zoom out, Planet X") << QStringLiteral("--zoom-out") << QStringLiteral("Planet X");
    QTest::newRow("zoom in, Sine") << QStringLiteral("--zoom-in") << QStringLiteral("Sine");
}

// Zooming halves or doubles, from 1 to 0.5 and 0.25 going in, or to 2 and 4 going out. The first
// run takes exactly those two steps, the second cli::kMaxZoomSteps, and the files must match byte
// for byte.
void CommandLineTest::stepsPastTheZoomLimitChangeNothing()
{
    QFETCH(QString, option);
    QFETCH(QString, plot);
    // Two steps reach the limit from zoom 1; the picture asked for with the
    // most steps allowed is the very same file.
    QTemporaryDir folder;
    QByteArray pictures[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("p%1.svg").arg(i);
        const ProgramRun run = RunProgram(
            {"--export", name, "--plot", plot, option, QString::number(i == 0 ? 2 : cli::kMaxZoomSteps)},
            folder.path());
        QCOMPARE(run.status, 0);
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        pictures[i] = file.readAll();
    }
    // Guards the comparison below, which two empty files would also pass.
    QVERIFY(pictures[0].size() > 1000);
    QCOMPARE(pictures[1], pictures[0]);
}

void CommandLineTest::hostileValuesNeverCrash()
{
    // The texts of docs/reliability.md, typed into all three slots of the
    // tangent at zoom 4 (a comma would split a value, so "1,5" is two).
    // Numbers make a picture, however extreme; what is not a number as a
    // whole is refused by name.
    const QStringList hostile{"",    "abc", "-",    "-0",    "1e308",  "-1e308", "1e-320", QString(400, '9'),
                              "nan", "inf", "0x10", "1e400", "2.5abc", " 3",     "+.5e-3"};
    // Whatever is in the list above but not here must give a picture. That includes 1e400, which
    // is beyond the range of a double, 1e-320, which is below its normal range, and " 3" with its
    // leading space.
    const QStringList notNumbers{"", "abc", "-", "nan", "inf", "0x10", "2.5abc"};
    QTemporaryDir folder;
    for (const QString& value : hostile) {
        // The file name is the same for all values, so the picture of the value before must go
        // first; otherwise the checks below could find the old file.
        QFile::remove(folder.filePath("t.png"));
        // Joining three copies gives "abc,abc,abc", and for the empty value ",,", which is three
        // empty values.
        const ProgramRun run = RunProgram({"--export", "t.png", "--plot", "Tangent", "--coefficients",
                                           QStringList{value, value, value}.join(','), "--zoom-out", "2"},
                                          folder.path());
        if (notNumbers.contains(value)) {
            QVERIFY2(run.status == cli::kFaultStatus && run.err.contains("'" + value + "'"),
                     qPrintable(value + ": " + run.err));
            QVERIFY(!QFileInfo::exists(folder.filePath("t.png")));
            continue;
        }
        QVERIFY2(run.status == 0, qPrintable(value + ": " + run.err));
        // QImage is null when the file is missing or cannot be read as a picture, so this covers
        // both.
        QVERIFY(!QImage(folder.filePath("t.png")).isNull());
    }
}

void CommandLineTest::sameAsTheMenuExport()
{
    // The command line's picture is the one a user exports after the same
    // choices in the window.
    QTemporaryDir folder;
    const ProgramRun run = RunProgram({"--export", "e.png", "--plot", "Ellipse", "--coefficients", "6,3", "--zoom-out",
                                       "1", "--ink-saver", "--size", "2"},
                                      folder.path());
    QCOMPARE(run.status, 0);
    Driver d;
    QVERIFY(d.Choose("Ellipse"));
    // From here the window is brought to the state the options above ask for: the same two values
    // typed, one step out, then ink saver and size 2 passed to PictureImage. A change to one side
    // needs the same change on the other.
    d.TypeAndReplot({"6", "3"});
    QVERIFY(d.Menu({"View", "Zoom Out"}));
    const QImage menu = output::PictureImage(d.w(), {output::Area::PlotWithEquations, true}, 2);
    // Images of different pixel formats never compare equal, and a PNG may load in another format
    // than the one drawn, so it is converted before the comparison.
    QCOMPARE(QImage(folder.filePath("e.png")).convertToFormat(QImage::Format_RGB32), menu);
}

// Ink saver turns the blue of the names to black; the two rows differ in that option alone.
void CommandLineTest::coefficientNamesAsShown_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("whole window") << QStringList{"--whole-window"} << QColor(0, 0, 255);
    QTest::newRow("whole window, ink saver") << QStringList{"--whole-window", "--ink-saver"} << QColor(Qt::black);
}

void CommandLineTest::coefficientNamesAsShown()
{
    QFETCH(QStringList, options);
    QFETCH(QColor, ink);
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--export", "p.png", "--plot", "Parabola"} + options, folder.path());
    QCOMPARE(run.status, 0);
    const QImage png(folder.filePath("p.png"));
    // The name boxes of the three slots in use, "a =", "b =" and "c =":
    // their darkest pixel is the ink of the names.
    for (int slot = 0; slot < 3; ++slot) {
        // The boxes are 24 pixels apart, with their tops at 48, 72 and 96. These are positions in
        // the whole window at the default size, so a change of layout or an added --size would
        // move the names out of the rectangles.
        const QColor darkest = DarkestIn(png, QRect(408, 48 + 24 * slot, 32, 17));
        // Antialiased glyphs reach their colour within a few levels.
        const bool near = std::abs(darkest.red() - ink.red()) < 16 && std::abs(darkest.green() - ink.green()) < 16 &&
                          std::abs(darkest.blue() - ink.blue()) < 16;
        QVERIFY2(near, qPrintable(darkest.name()));
    }
}

// Three targets that cannot be written: a read-only file, a path through folders that do not
// exist, and a name already taken by a folder. They all end in .pdf, so it is the writing that
// fails and not the check of the extension.
void CommandLineTest::writeFaultsOnTheCommandLine()
{
    QTemporaryDir folder;
    const QString kept = folder.filePath("kept.pdf");
    {
        // The inner block closes the file, which puts its content on disk before the permissions
        // change and the program runs.
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // The permission binds an ordinary user but not root, so the refusal of this target depends on
    // who runs the test.
    QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner));
    QVERIFY(QDir(folder.path()).mkdir("folder.pdf"));
    for (const QString& target : {kept, folder.filePath("no/such/folder.pdf"), folder.filePath("folder.pdf")}) {
        const ProgramRun run = RunProgram({"--export", target, "--plot", "Hyperbola"}, folder.path());
        QCOMPARE(run.status, cli::kFaultStatus);
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // The targets are absolute paths, and the message must give the path in full as it was
        // typed.
        QVERIFY2(lines.size() == 1 && lines.first().contains(target), qPrintable(run.err));
        qInfo("%s", qPrintable(lines.first()));
    }
    // folder.pdf is a folder and so not listed. Hidden files are, so a temporary file left by a
    // failed write would show here.
    QCOMPARE(FilesIn(folder.path()), QStringList{"kept.pdf"});
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A failed export must leave the earlier file as it was, neither emptied nor replaced.
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

void CommandLineTest::helpListsEveryOption()
{
    QTemporaryDir folder;
    const ProgramRun help = RunProgram({"--help"}, folder.path());
    QCOMPARE(help.status, 0);
    // Where an entry includes a placeholder such as FILE or N, the help must show it after the
    // option exactly like this. A new option has to be added to this list by hand to be covered.
    for (const char* option :
         {"--help", "--version", "--display-size", "--export FILE", "--plot CAPTION", "--function TEXT", "--degrees",
          "--coefficients", "--zoom-in N",
          "--zoom-out N", "--whole-window", "--ink-saver", "--size F", "--handout"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    const ProgramRun version = RunProgram({"--version"}, folder.path());
    QCOMPARE(version.status, 0);
    // The line break at the end of the output is trimmed; the rest must be exactly the name and
    // cli::kVersion.
    QCOMPARE(version.out.trimmed(), QStringLiteral("Quillmark %1").arg(cli::kVersion));
}

void CommandLineTest::zoomStepsStopAtTheEnds_data()
{
    QTest::addColumn<int>("ins");
    QTest::addColumn<int>("outs");
    QTest::addColumn<double>("zoom");
    QTest::newRow("none") << 0 << 0 << 1.0;
    QTest::newRow("one in") << 1 << 0 << 0.5;
    // 1, 0.5, 0.25, and the other three steps change nothing.
    QTest::newRow("past the nearest") << 5 << 0 << 0.25;
    QTest::newRow("past the farthest") << 0 << 1000000 << 4.0;
    // Steps in are taken first and stop at the end: three give 0.25, and one step out gives 0.5.
    // Setting the steps off against each other first would leave two in, and 0.25.
    QTest::newRow("in to the end, then out") << 3 << 1 << 0.5;
}

void CommandLineTest::zoomStepsStopAtTheEnds()
{
    QFETCH(int, ins);
    QFETCH(int, outs);
    QFETCH(double, zoom);
    QCOMPARE(cli::ZoomAfter(ins, outs), zoom);
}

void CommandLineTest::captionsOfEveryEntryAreFound()
{
    // Every function and example by its caption, in any case.
    WindowFixture f;
    FunctionWindow& w = f.w();
    int found = 0;
    // These are topic keys, which can differ from the captions in the menus; the loop looks the
    // caption up and then asks for the key back.
    for (const char* topic :
         {"Sine",        "Cosine",    "Tangent",    "Cosecant", "Secant",  "Cotangent", "Circle",      "Ellipse",
          "Parabola",    "Hyperbola", "Polynomial", "LinePS",   "LineSYI", "LineTP",    "LineSegment", "Exponential",
          "Logarithmic", "LinA",      "Hyperbola1", "Sine1",    "Globe",   "Mirror",    "Combo1",      "Orbits"}) {
        // The path leads through the menus to the topic, and its last entry carries the caption a
        // user sees. It must not be empty, since back() is taken unchecked.
        const std::vector<ui::MenuEntry*> path = MenuPathOf(w, topic);
        const QString caption = path.back()->Caption();
        QCOMPARE(cli::TopicOfCaption(caption.toUpper()), QString::fromLatin1(topic));
        QCOMPARE(cli::TopicOfCaption(caption.toLower()), QString::fromLatin1(topic));
        ++found;
    }
    QCOMPARE(found, 24);
    // Captions of commands and submenus, and the empty text, must give an empty key. This is what
    // lets --plot refuse them as unknown captions.
    for (const char* caption : {"Zoom In", "Trigonometric", "Exp/Log", "Replot", "Theory", ""})
        QVERIFY2(cli::TopicOfCaption(caption).isEmpty(), caption);
}

// Supplies main() with the application object the windows of this test need. The moc file is
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
