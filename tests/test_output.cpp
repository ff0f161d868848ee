// The pictures that leave the window: the composition, the ink saver, the
// PNG at every size, SVG and PDF as their own programs render them, the
// File menu's entries with their dialogs, the clipboard, and writing that
// never leaves a broken file.
#include "OutputTesting.h"
#include "TopicPaths.h"
#include "output/Export.h"
#include "output/Picture.h"
#include "output/Print.h"
#include "ui/OutputDialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/mount.h>
#include <unistd.h>

namespace {

// Size of the plot-area picture at factor 1. The same rectangle lies at (8, 8) inside the
// whole-window picture.
const QSize kPlotPicture(378, 314);

// Counts exact matches only, with the alpha byte masked out so that images with and without an
// alpha channel compare alike. Antialiased edge pixels have mixed colours and are not counted.
int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                ++count;
    return count;
}

// A small file system of its own, mounted for a test; empty where mounting
// is not allowed.
class Mount {
public:
    // Creates the mount point and mounts a tmpfs there; options carries the size limit. Without
    // the right to mount, mounted_ stays false and the callers skip their test, so Mounted() has
    // to be asked before the folder is used.
    Mount(const QString& where, const char* options) : where_(where)
    {
        QDir().mkpath(where);
        mounted_ = ::mount("tmpfs", where.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
    }
    // Unmounts only what was mounted here. The tests declare the temporary folder before the
    // Mount, so this runs first and the folder can then be removed.
    ~Mount()
    {
        if (mounted_)
            ::umount(where_.toLocal8Bit().constData());
    }
    bool Mounted() const { return mounted_; }
    // Remounts the same file system read-only, which keeps its contents. A test can therefore
    // write its old file first and lock the folder afterwards.
    bool ReadOnly()
    {
        return mounted_ &&
               ::mount("tmpfs", where_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString where_;
    bool mounted_ = false;
};

} // namespace

// Each test opens a window of its own through Driver. Slots ending in _data only supply rows.
// Tests that need an outside program or the right to mount are skipped where these are missing,
// rather than failed.
class OutputTest : public QObject {
    Q_OBJECT
private slots:
    void fileMenuEntries();
    void wholeWindowPictureIsTheWindow_data();
    void wholeWindowPictureIsTheWindow();
    void sameAtEveryDisplaySize_data();
    void sameAtEveryDisplaySize();
    void inkSaverColours_data();
    void inkSaverColours();
    void inkSaverPictureLeavesTheScreen();
    void pngIsDrawnAgainAtEachSize_data();
    void pngIsDrawnAgainAtEachSize();
    void svgAndPdfRenderAsThePng_data();
    void svgAndPdfRenderAsThePng();
    void vectorsAndRealText();
    void heaviestSvgStaysSmall();
    void writeFaults_data();
    void writeFaults();
    void fullDisk();
    void readOnlyFolder();
    void exportFromTheMenuWithChoices();
    void exportFaultIsShownWithFileAndReason();
    void exportDialogsOpenInTheUsersFolder_data();
    void exportDialogsOpenInTheUsersFolder();
    void exportDialogsKeepTheLastChoices();
    void copyPictureGivesPngAndSvg();
    void pointerReadoutStaysOnScreen_data();
    void pointerReadoutStaysOnScreen();
    void previewShowsThePageAndPrintsIt();
};

void OutputTest::fileMenuEntries()
{
    Driver user;
    FunctionWindow& w = user.w();
    QStringList captions;
    // Separators are turned into "---" because they carry no caption of their own; this way the
    // comparison below covers the grouping as well as the order of the entries.
    for (QAction* action : user.Entry({QStringLiteral("File")})->menu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("---") : action->text());
    QCOMPARE(captions, (QStringList{"Print", "Print Preview...", "Print With Options...", "Export Picture...",
                                    "Copy Picture", "Export Handout...", "---", "New Lesson", "Open Lesson...",
                                    "Save Lesson", "Save Lesson As...", "Recent Lessons", "---", "Exit"}));
    QCOMPARE(FileAction(w, "Print With Options...")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QCOMPARE(FileAction(w, "Export Picture...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(FileAction(w, "Copy Picture")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(FileAction(w, "Print")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

// An empty topic stands for the window as it opens, with no function chosen.
void OutputTest::wholeWindowPictureIsTheWindow_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    QTest::newRow("empty grid") << QString() << 1.0;
    QTest::newRow("Sine") << "Sine" << 1.0;
    QTest::newRow("Ellipse, readouts in the title strip") << "Ellipse" << 1.0;
    QTest::newRow("Globe, filled circle") << "Globe" << 2.0;
    QTest::newRow("Orbits") << "Orbits" << 1.0;
}

void OutputTest::wholeWindowPictureIsTheWindow()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    Driver user;
    FunctionWindow& w = user.w();
    // An empty topic short-circuits the choice, so only the zoom is set for that row.
    QVERIFY(user.ZoomTo(zoom) && (topic.isEmpty() || user.Choose(topic)));
    // Converted to RGB32, since a grabbed pixmap may come in another format.
    const QImage screen = w.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = output::PictureImage(w, {output::Area::WholeWindow, false});
    QCOMPARE(picture.size(), screen.size());
    // Texts drawn by the labels and by the picture are the same glyphs;
    // the share allows for a stray antialiased pixel.
    const double share = UnmatchedShare(picture, screen, 24);
    qInfo("unmatched: %.5f", share);
    // The whole window is 621 by 414 pixels, so a share of 0.0005 allows about 128 pixels to
    // differ.
    QVERIFY2(share < 0.0005, qPrintable(QString::number(share)));
    // The plot-area picture is the same pixels, cut out.
    const QImage plot = output::PictureImage(w, {output::Area::PlotWithEquations, false});
    QCOMPARE(plot.size(), kPlotPicture);
    // Here equality is exact, without a tolerance: both pictures come from the same function, and
    // choosing the smaller area must not shift or redraw anything differently.
    QCOMPARE(plot, picture.copy(QRect(QPoint(8, 8), kPlotPicture)));
}

void OutputTest::sameAtEveryDisplaySize_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("125%") << 1.25;
    QTest::newRow("200%") << 2.0;
    QTest::newRow("300%") << 3.0;
}

void OutputTest::sameAtEveryDisplaySize()
{
    QFETCH(double, scale);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Ellipse"));
    // The pictures are taken at the normal display size first and serve as the reference. An empty
    // choice means the plot area in screen colours.
    const QImage plot = output::PictureImage(w, {});
    const QImage whole = output::PictureImage(w, {output::Area::WholeWindow, false}, 2);
    const QByteArray svg = output::PictureBytes(w, output::Format::Svg, {});
    // Shown larger, the window's pictures are those of the design.
    w.SetDisplayScale(scale);
    // Lets the resizing and repainting caused by the new scale take place, so that the comparison
    // meets the window in its enlarged state.
    QCoreApplication::processEvents();
    QCOMPARE(output::PictureImage(w, {}), plot);
    QCOMPARE(output::PictureImage(w, {output::Area::WholeWindow, false}, 2), whole);
    // Compared byte for byte, so the SVG may not contain anything that varies between two exports
    // of the same picture.
    QCOMPARE(output::PictureBytes(w, output::Format::Svg, {}), svg);
}

// Pairs of screen and paper colours. Backgrounds become white, white lines become black, and the
// bright curve colours keep their hue with 255 lowered to 160. Different screen colours may share
// one paper colour, so the mapping cannot be turned back.
void OutputTest::inkSaverColours_data()
{
    QTest::addColumn<QColor>("screen");
    QTest::addColumn<QColor>("paper");
    QTest::newRow("plot background, navy") << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("window, light grey") << QColor(192, 192, 192) << QColor(Qt::white);
    QTest::newRow("axes and texts, white") << QColor(Qt::white) << QColor(Qt::black);
    // The grid does not follow the rule for the bright colours: blue turns into a neutral grey,
    // not into a dark blue.
    QTest::newRow("grid, blue") << QColor(0, 0, 255) << QColor(150, 150, 150);
    // Darker than the ordinary grid lines, 90 against 150, so every fifth line still stands out on
    // paper.
    QTest::newRow("grid every fifth, grey") << QColor(127, 127, 127) << QColor(90, 90, 90);
    QTest::newRow("curves, cyan") << QColor(0, 255, 255) << QColor(0, 160, 160);
    QTest::newRow("directrix, red") << QColor(255, 0, 0) << QColor(160, 0, 0);
    QTest::newRow("rays, yellow") << QColor(255, 255, 0) << QColor(160, 160, 0);
    QTest::newRow("black stays") << QColor(Qt::black) << QColor(Qt::black);
}

void OutputTest::inkSaverColours()
{
    QFETCH(QColor, screen);
    QFETCH(QColor, paper);
    QCOMPARE(output::InkSaverColour(screen), paper);
}

void OutputTest::inkSaverPictureLeavesTheScreen()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    // Taken before the ink saver picture is made, to show at the end that the window has kept its
    // own colours.
    const QImage before = w.Client()->grab().toImage();
    const QImage paper = output::PictureImage(w, {output::Area::PlotWithEquations, true});
    // No navy and no cyan are left; the curve is there in dark cyan, the
    // labels in black, the paper white.
    QCOMPARE(CountColour(paper, qRgb(0, 0, 128)), 0);
    QCOMPARE(CountColour(paper, qRgb(0, 255, 255)), 0);
    QVERIFY(CountColour(paper, qRgb(0, 160, 160)) > 300);
    // More than half of the picture has to be pure white, which a background left in any other
    // colour would not reach.
    QVERIFY(CountColour(paper, qRgb(255, 255, 255)) > paper.width() * paper.height() / 2);
    QVERIFY(CountColour(paper, qRgb(0, 0, 0)) > 200);
    // x = 45, y = -50 (plot units) lies on the curve at its peak: 8 + 225, 8 + 70 in the picture.
    QCOMPARE(QColor(paper.pixel(8 + 180 + 45, 8 + 120 - 50)), QColor(0, 160, 160));
    // A repaint that the export might have set off gets its chance here, before the window is
    // grabbed again.
    QCoreApplication::processEvents();
    QCOMPARE(w.Client()->grab().toImage(), before);
    // The same point of the curve that is dark cyan in the picture must still be bright cyan in
    // the plot area itself.
    QCOMPARE(user.PlotArea()->ColourAt(QPointF(45, -50)), QColor(0, 255, 255));
}

void OutputTest::pngIsDrawnAgainAtEachSize_data()
{
    QTest::addColumn<int>("factor");
    for (int factor = 1; factor <= 4; ++factor)
        QTest::addRow("%dx", factor) << factor;
}

void OutputTest::pngIsDrawnAgainAtEachSize()
{
    QFETCH(int, factor);
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QTemporaryDir folder;
    const QString file = folder.filePath("sine.png");
    const QByteArray bytes = output::PictureBytes(w, output::Format::Png, {}, factor);
    // WriteWholeFile returns the reason for a fault, or no value when the file was written; hence
    // the negation for success here and in the other tests.
    QVERIFY(!output::WriteWholeFile(file, bytes));
    const QImage png(file);
    QCOMPARE(png.size(), kPlotPicture * factor);
    // The y axis (white, one design pixel) is factor device pixels wide, at
    // the scaled place, down the whole height of the grid.
    const int row = (8 + 20) * factor; // a grid row away from the curve
    int whites = 0;
    // Scans ten design pixels to each side of the axis at 180. For factor 3 that is x from 534 up
    // to 593 in row 84, with exactly three white pixels expected.
    for (int x = (8 + 170) * factor; x < (8 + 190) * factor; ++x)
        if (png.pixel(x, row) == qRgb(255, 255, 255))
            ++whites;
    QCOMPARE(whites, factor);
    // At factor 1 the scaled picture would be the very same picture, so there would be no
    // difference to find.
    if (factor > 1) {
        // Drawn again, not a bitmap blown up: the scaled 1x picture differs
        // where text and the curve are.
        const QImage blown = output::PictureImage(w, {}, 1).scaled(png.size());
        QVERIFY(UnmatchedShare(png, blown, 8) > 0.001);
    }
}

// The columns whole and ink form the export choice. The topic is the name the menu helper looks
// for and may differ from the row's title, as with Mirror.
void OutputTest::svgAndPdfRenderAsThePng_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("ink");
    QTest::newRow("Sine") << "Sine" << 1.0 << false << false;
    QTest::newRow("Sine, ink saver") << "Sine" << 1.0 << false << true;
    QTest::newRow("Circle") << "Circle" << 1.0 << false << false;
    QTest::newRow("Globe, filled circle, zoom 2") << "Globe" << 2.0 << false << false;
    QTest::newRow("Parabolic Mirror, ink saver") << "Mirror" << 1.0 << false << true;
    QTest::newRow("Hyperbola, whole window") << "Hyperbola" << 1.0 << true << false;
}

void OutputTest::svgAndPdfRenderAsThePng()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    QFETCH(bool, whole);
    QFETCH(bool, ink);
    // Both programs are needed because each vector format is turned back into pixels by a renderer
    // other than Qt's own, which shows how the file looks outside this program.
    if (!HaveTool("rsvg-convert") || !HaveTool("pdftoppm"))
        QSKIP("rsvg-convert (librsvg2-bin) and pdftoppm (poppler-utils) are needed");
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.ZoomTo(zoom) && (topic.isEmpty() || user.Choose(topic)));
    const output::Choice choice{whole ? output::Area::WholeWindow : output::Area::PlotWithEquations, ink};
    QTemporaryDir folder;
    const QString svg = folder.filePath("p.svg");
    const QString pdf = folder.filePath("p.pdf");
    QVERIFY(!output::WriteWholeFile(svg, output::PictureBytes(w, output::Format::Svg, choice)));
    QVERIFY(!output::WriteWholeFile(pdf, output::PictureBytes(w, output::Format::Pdf, choice)));
    // The reference for both formats, at factor 1, so that the rendered files can be compared with
    // it pixel by pixel.
    const QImage png = output::PictureImage(w, choice, 1);

    const QImage fromSvg = RenderSvg(svg, png.size(), folder.path());
    QVERIFY(!fromSvg.isNull());
    const double svgShare = UnmatchedShare(png, fromSvg);
    // The page is the picture's size in points; poppler rounds a fraction up.
    const QImage fromPdf = RenderPdf(pdf, 96, folder.path());
    QVERIFY(!fromPdf.isNull());
    // At 96 dots per inch a picture 378 pixels wide makes a page of 378 * 72 / 96 = 283.5 points.
    // Rendering at 96 again gives 378, give or take the rounding of the half point, and the
    // comparison below therefore cuts the page to the size of the picture.
    QVERIFY(std::abs(fromPdf.width() - png.width()) <= 1 && std::abs(fromPdf.height() - png.height()) <= 1);
    const double pdfShare = UnmatchedShare(png, fromPdf.copy(QRect(QPoint(0, 0), png.size())));
    qInfo("unmatched pixels: SVG %.4f, PDF %.4f", svgShare, pdfShare);
    // The limits leave room for different antialiasing. Of the 378 * 314 = 118692 pixels in a plot
    // picture, 0.012 is about 1424 and 0.005 about 593.
    QVERIFY2(svgShare < 0.012, qPrintable(QString::number(svgShare)));
    QVERIFY2(pdfShare < 0.005, qPrintable(QString::number(pdfShare)));
}

void OutputTest::vectorsAndRealText()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    const QString svg = QString::fromUtf8(output::PictureBytes(w, output::Format::Svg, {}));
    // No picture inside the drawing: lines, rectangles and texts.
    QVERIFY(!svg.contains(QLatin1String("<image")));
    QVERIFY(svg.contains(QLatin1String("<polyline")));
    // The brackets and the closing tag are part of what is searched for, so each caption has to be
    // a single text element; letters placed one by one, or outlines, would not match.
    for (const char* text :
         {">Trig. - Sine</text>", ">y = 5.Sin(x)</text>", ">y = a.Sin(b.x + c)</text>", ">+Y</text>", ">Result</text>"})
        QVERIFY2(svg.contains(QLatin1String(text)), text);
    QVERIFY(svg.contains(QLatin1String("font-family=\"Liberation Sans\"")));
    // The curve's 360 segments are one polyline.
    QCOMPARE(svg.count(QLatin1String("stroke=\"#00ffff\"")), 1);

    // Asked only after the SVG checks, so these still run on a machine without the PDF programs.
    if (!HaveTool("pdftotext") || !HaveTool("pdffonts"))
        QSKIP("pdftotext and pdffonts (poppler-utils) are needed");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("p.pdf");
    QVERIFY(!output::WriteWholeFile(pdf, output::PictureBytes(w, output::Format::Pdf, {})));
    // The dash sends the extracted text to standard output, where RunTool picks it up. That the
    // words can be extracted at all shows they are stored as text in the PDF and not as shapes.
    const std::optional<QString> text = RunTool("pdftotext", {pdf, "-"});
    QVERIFY(text);
    for (const char* expected : {"Trig. - Sine", "y = 5.Sin(x)", "y = a.Sin(b.x + c)", "+Y", "-X", "Form", "Result"})
        QVERIFY2(text->contains(QLatin1String(expected)), expected);
    const std::optional<QString> fonts = RunTool("pdffonts", {pdf});
    QVERIFY(fonts && fonts->contains(QLatin1String("LiberationSans")));
}

void OutputTest::heaviestSvgStaysSmall()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.ZoomTo(4.0) && user.Choose("Combo1"));
    const QByteArray svg = output::PictureBytes(w, output::Format::Svg, {});
    qInfo("Planet X at zoom 4: SVG of %lld bytes", static_cast<long long>(svg.size()));
    // The limit is 2 MiB. It is checked before the tool is looked for, so the size is tested even
    // where the SVG cannot be rendered.
    QVERIFY(svg.size() <= 2 * 1024 * 1024);
    // Every line a vector element, none folded into a picture.
    QVERIFY(!svg.contains("<image"));
    if (!HaveTool("rsvg-convert"))
        QSKIP("rsvg-convert (librsvg2-bin) is needed");
    QTemporaryDir folder;
    const QString file = folder.filePath("planet.svg");
    QVERIFY(WriteBytes(file, svg));
    const QImage png = output::PictureImage(w, {}, 1);
    const double share = UnmatchedShare(png, RenderSvg(file, png.size(), folder.path()));
    qInfo("unmatched pixels: %.4f", share);
    // Hundreds of close lines: more antialiased edges than any other picture.
    QVERIFY(share < 0.025);
}

// Each name is joined to a folder prepared by the test, which holds the read-only file old.png and
// the empty folder sub. The reason is compared without regard to case.
void OutputTest::writeFaults_data()
{
    QTest::addColumn<QString>("name");   // relative to a fresh folder
    QTest::addColumn<QString>("reason"); // part of the reason given
    QTest::newRow("existing read-only file") << "old.png"
                                             << "read-only";
    QTest::newRow("folder that does not exist") << "missing/picture.png"
                                                << "does not exist";
    QTest::newRow("a folder's name") << "sub"
                                     << "folder";
    // 304 characters, over the limit of 255 bytes that the usual Linux file systems set for one
    // name.
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) + ".png"
                                   << "too long";
    // A file stands where the path needs a folder, and the reason has to name that file, not the
    // whole path.
    QTest::newRow("through a file") << "old.png/picture.png"
                                    << "old.png is a file, not a folder";
}

void OutputTest::writeFaults()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString old = folder.filePath("old.png");
    QVERIFY(WriteBytes(old, "old contents"));
    // On Linux, renaming a finished file over a read-only one needs write permission for the
    // folder only, so a writer working that way is not stopped by the system here. The refusal has
    // to be the writer's own.
    QVERIFY(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    // Hidden entries are listed too, so a temporary file left behind under a dotted name would
    // show up in the comparison below.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const QString path = folder.filePath(name);
    const std::optional<QString> fault = output::WriteWholeFile(path, QByteArray(100000, 'x'));
    QVERIFY(fault);
    qInfo("%s", qPrintable(output::WriteFaultMessage(path, *fault)));
    QVERIFY2(fault->contains(reason, Qt::CaseInsensitive), qPrintable(*fault));
    // The message for the user has to carry the full path besides the reason, so that it is clear
    // which file was meant.
    QVERIFY(output::WriteFaultMessage(path, *fault).contains(path));
    // Nothing new, nothing changed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(ReadAll(old), QByteArray("old contents"));
    // For the row that names the folder itself: nothing may have been put inside it either.
    QCOMPARE(QDir(folder.filePath("sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

void OutputTest::fullDisk()
{
    QTemporaryDir scratch;
    const QString where = scratch.filePath("small");
    // Declared after the temporary folder, so it is unmounted before that folder is deleted.
    Mount disk(where, "size=64k");
    if (!disk.Mounted())
        QSKIP("a small file system cannot be mounted here (needs root)");
    // An old picture that fits, then a new one that does not.
    const QString file = where + "/picture.svg";
    QVERIFY(!output::WriteWholeFile(file, QByteArray(20000, 'o')));
    // 20000 bytes fit into the 64 KiB, 200000 do not. The fault therefore comes while the new
    // contents are being written, not when the file is opened.
    const std::optional<QString> fault = output::WriteWholeFile(file, QByteArray(200000, 'n'));
    QVERIFY(fault);
    qInfo("%s", qPrintable(output::WriteFaultMessage(file, *fault)));
    QVERIFY2(fault->contains("space"), qPrintable(*fault));
    // The old picture has survived whole, so it must not be cut short or replaced before the new
    // contents are complete.
    QCOMPARE(ReadAll(file), QByteArray(20000, 'o'));
    // The unfinished new file has to be gone as well, hidden or not; on a full disk it would go on
    // taking up the space.
    QCOMPARE(QDir(where).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.svg"});
    // A device is never written to, not even one that is always full.
    if (QFileInfo::exists("/dev/full")) {
        const std::optional<QString> full = output::WriteWholeFile("/dev/full", QByteArray(100000, 'x'));
        QVERIFY(full);
        qInfo("/dev/full: %s", qPrintable(*full));
        QVERIFY(full->contains("device"));
        // A writer that renames a new file over its target could, when run as root, put an
        // ordinary file in the device's place. isFile() would then be true.
        QVERIFY(!QFileInfo("/dev/full").isFile()); // the device is still the device
    }
}

void OutputTest::readOnlyFolder()
{
    QTemporaryDir scratch;
    const QString where = scratch.filePath("ro");
    Mount disk(where, "size=1m");
    if (!disk.Mounted())
        QSKIP("a file system cannot be mounted here (needs root)");
    const QString file = where + "/picture.pdf";
    QVERIFY(!output::WriteWholeFile(file, "old"));
    // Locked only now, after the old picture has been stored on it.
    QVERIFY(disk.ReadOnly());
    // Covers both cases, replacing a file that exists and creating a new one.
    for (const QString& target : {file, where + "/new.pdf"}) {
        const std::optional<QString> fault = output::WriteWholeFile(target, QByteArray(1000, 'n'));
        QVERIFY(fault);
        qInfo("%s", qPrintable(output::WriteFaultMessage(target, *fault)));
        // Only some reason is asked for here, as its wording is not fixed by this test.
        QVERIFY(!fault->isEmpty());
    }
    QCOMPARE(ReadAll(file), QByteArray("old"));
    QCOMPARE(QDir(where).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.pdf"});
}

void OutputTest::exportFromTheMenuWithChoices()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QTemporaryDir folder;
    {
        // Ctrl+E; the whole window in ink saver as SVG.
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(folder.filePath("window"), 1, true, true)}});
        // The driver has to be in place before the shortcut is sent: it answers the dialog while
        // this call is still running, and the count is read straight afterwards.
        TypeShortcut(w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.handled, 1);
    }
    const QString svg = QString::fromUtf8(ReadAll(folder.filePath("window.svg")));
    // The design size of the whole window, the same area that the screen comparison covers.
    QVERIFY(svg.contains(QLatin1String("viewBox=\"0 0 621 414\"")));
    QVERIFY(svg.contains(QLatin1String(">Coefficients</text>")));
    // No navy paper: only the captions of the two options, which the
    // toolkit paints as they are, keep their navy.
    QCOMPARE(svg.count(QLatin1String("fill=\"#000080\"")), 2);
    {
        // From the menu: the plot area as PNG at three times the size.
        DialogDriver driver(
            {{&QFileDialog::staticMetaObject, SaveAs(folder.filePath("plot.png"), 0, false, false, 3)}});
        QVERIFY(ClickFileEntry(w, "Export Picture..."));
        QCOMPARE(driver.handled, 1);
    }
    // 378 * 3 by 314 * 3, which is 1134 by 942 pixels.
    QCOMPARE(QImage(folder.filePath("plot.png")).size(), kPlotPicture * 3);
    {
        // A PDF, named with its extension while the PNG filter is chosen.
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(folder.filePath("plot.PDF"), 0, false, false)}});
        // The typed extension outweighs the chosen filter, and its case does not matter: plot.PDF
        // has to become a PDF although the filter says PNG.
        TypeShortcut(w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.handled, 1);
    }
    QVERIFY(ReadAll(folder.filePath("plot.PDF")).startsWith("%PDF"));
    {
        // Cancelled: nothing is written.
        DialogDriver driver({{&QFileDialog::staticMetaObject, [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }}});
        TypeShortcut(w, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(driver.handled, 1);
    }
    // Exactly window.svg, plot.png and plot.PDF. A fourth file would mean that the cancelled
    // export wrote something or that an extension was doubled.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    QCOMPARE(user.Result(), QStringLiteral("y = 5.Sin(x)"));
}

void OutputTest::exportFaultIsShownWithFileAndReason()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QTemporaryDir folder;
    const QString file = folder.filePath("kept.png");
    QVERIFY(WriteBytes(file, "kept"));
    // Makes the target read-only, so the fault arises after the dialog has been accepted and has
    // to be reported in a box of its own.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    QString message;
    // Handlers are chosen by the class of the dialog: the first fills in the file name, the second
    // deals with message boxes and stores the text that the checks below read.
    DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(file, 0, false, false)},
                         {&QMessageBox::staticMetaObject, ReplaceThenRead(message)}});
    QVERIFY(ClickFileEntry(w, "Export Picture..."));
    QVERIFY2(message.contains(file) && message.contains("read-only"), qPrintable(message));
    QCOMPARE(ReadAll(file), QByteArray("kept"));
    // A failed export is not the end of the session; the window has to stay open.
    QVERIFY(w.isVisible());
}

// The folders have German names, so they can be found only through the user's list of folders and
// not by a fixed English name. An empty opened stands for the home folder itself.
void OutputTest::exportDialogsOpenInTheUsersFolder_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("present"); // the user's folders that exist
    QTest::addColumn<QString>("opened");
    QTest::newRow("a picture, in Pictures") << "Export Picture..." << QStringList{"Bilder", "Dokumente"} << "Bilder";
    QTest::newRow("a picture, in Documents without Pictures")
        << "Export Picture..." << QStringList{"Dokumente"} << "Dokumente";
    QTest::newRow("a handout, in Documents") << "Export Handout..." << QStringList{"Bilder", "Dokumente"}
                                             << "Dokumente";
    QTest::newRow("neither: home") << "Export Handout..." << QStringList{} << "";
}

void OutputTest::exportDialogsOpenInTheUsersFolder()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, present);
    QFETCH(QString, opened);
    // A user of their own, whose folders for pictures and documents are
    // named in their desktop's list, started from a folder of no interest.
    QTemporaryDir home;
    const QString config = home.filePath(".config");
    QVERIFY(QDir().mkpath(config));
    QFile dirs(config + "/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // The list in the format of xdg-user-dirs, where $HOME stands for the home folder. It names
    // both folders in every row, whether or not they exist.
    dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    dirs.close();
    // Creates only the folders that belong to the row, so the list can point to one that is not
    // there and the dialog has to fall back to the next choice.
    for (const QString& folder : present)
        QVERIFY(QDir(home.path()).mkdir(folder));
    // Becomes the current folder. A dialog that simply opened there would be told apart from one
    // that looked up the user's folders.
    QTemporaryDir elsewhere;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString oldCurrent = QDir::currentPath();
    // The environment is changed before the window is created, so nothing can look up the folders
    // of the real user first.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    QDir::setCurrent(elsewhere.path());
    // A failing check returns from the test at once, so the restoring is tied to leaving the
    // scope. The guard is declared after both temporary folders and before the window: the window
    // goes first, then the old settings return, and only then are the folders deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QDir::setCurrent(oldCurrent);
    });
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QString shown;
    // Notes the folder the dialog shows and cancels it, so nothing is exported.
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              shown = static_cast<QFileDialog*>(modal)->directory().absolutePath();
                              static_cast<QDialog*>(modal)->reject();
                          }}});
    QVERIFY(ClickFileEntry(w, entry));
    QCOMPARE(driver.handled, 1);
    // With an empty name this is the home folder, so the same comparison serves the last row too.
    QCOMPARE(shown, QDir(home.filePath(opened)).absolutePath());
}

void OutputTest::exportDialogsKeepTheLastChoices()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    QTemporaryDir folder;
    const QString pictures = folder.filePath("pictures");
    const QString handouts = folder.filePath("handouts");
    QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(handouts));
    // What a dialog offers on opening. A size of 0 means that it has no size choice.
    struct Seen {
        QString folder;
        QString filter;
        QString file;
        int size = 0;
    };
    // What the next dialog shows, then cancelled.
    const auto next = [&w](const QString& entry) {
        Seen seen;
        DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                                  auto* dialog = static_cast<QFileDialog*>(modal);
                                  seen.folder = dialog->directory().absolutePath();
                                  seen.filter = dialog->selectedNameFilter();
                                  // The name field of Qt's own file dialog, found by its object
                                  // name; a dialog of the desktop would have no such child.
                                  seen.file = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                                  // The size choice is looked up and may be absent. Its index
                                  // counts from 0 while the factor starts at 1, so index 2 means
                                  // three times the size.
                                  if (auto* sizes = dialog->findChild<QComboBox*>(ui::kSizeChoice))
                                      seen.size = sizes->currentIndex() + 1;
                                  dialog->reject();
                              }}});
        // Only a warning, since QVERIFY returns without a value and cannot stand in a lambda that
        // returns one. The comparisons after the call then fail on the empty record.
        if (!ClickFileEntry(w, entry) || driver.handled != 1)
            qWarning("no dialog came for %s", qPrintable(entry));
        return seen;
    };
    {
        // The first export sets what is to be remembered: the folder pictures, the PNG format and
        // three times the size.
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(pictures + "/sine.png", 0, false, false, 3)}});
        QVERIFY(ClickFileEntry(w, "Export Picture..."));
    }
    Seen seen = next("Export Picture...");
    QCOMPARE(seen.folder, pictures);
    QCOMPARE(seen.filter, QStringLiteral("PNG image (*.png)"));
    QCOMPARE(seen.size, 3);
    {
        // A handout saved elsewhere in between. It moves the remembered folder to handouts, so the
        // picture export that follows has to move it back.
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(handouts + "/sine.pdf", 0, false, true)}});
        QVERIFY(ClickFileEntry(w, "Export Handout..."));
    }
    QVERIFY(QFileInfo::exists(handouts + "/sine.pdf"));
    {
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(pictures + "/sine.svg", 1, false, false)}});
        QVERIFY(ClickFileEntry(w, "Export Picture..."));
    }
    seen = next("Export Picture...");
    // The folder last saved in, whichever dialog saved there; the format
    // last chosen, the name following it; the size as it was left.
    QCOMPARE(seen.folder, pictures);
    QCOMPARE(seen.filter, QStringLiteral("SVG drawing (*.svg)"));
    QVERIFY2(seen.file.endsWith(".svg"), qPrintable(seen.file));
    QCOMPARE(seen.size, 3);
    // The handout dialog opens in pictures although its own last file went to handouts, because
    // the two dialogs share one remembered folder.
    QCOMPARE(next("Export Handout...").folder, pictures);
    // Only the two accepted picture exports have left files here; the dialogs opened just to be
    // looked at have not.
    QCOMPARE(QDir(pictures).entryList(QDir::Files), (QStringList{"sine.png", "sine.svg"}));
}

void OutputTest::copyPictureGivesPngAndSvg()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Ellipse"));
    // Emptied first, so that a picture left on the clipboard by something else cannot satisfy the
    // checks.
    QGuiApplication::clipboard()->clear();
    TypeShortcut(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // The clipboard may hand the image back in another pixel format, so it is converted before the
    // exact comparison.
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32), output::PictureImage(w, {}));
    QVERIFY(data->hasFormat("image/svg+xml"));
    // The drawing is offered beside the bitmap, byte for byte the same as an exported SVG.
    QCOMPARE(data->data("image/svg+xml"), output::PictureBytes(w, output::Format::Svg, {}));
}

void OutputTest::pointerReadoutStaysOnScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");
    // The index of the filter in the save dialog: 0, 1 and 2 are PNG, SVG and PDF for a picture.
    // The handout's dialog is used with its first filter.
    QTest::addColumn<int>("format");
    QTest::newRow("Export Picture, PNG") << "Export Picture..." << "sine.png" << 0;
    QTest::newRow("Export Picture, SVG") << "Export Picture..." << "sine.svg" << 1;
    QTest::newRow("Export Picture, PDF") << "Export Picture..." << "sine.pdf" << 2;
    QTest::newRow("Export Handout") << "Export Handout..." << "sine.pdf" << 0;
}

void OutputTest::pointerReadoutStaysOnScreen()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(int, format);
    if (!HaveTool("pdftotext"))
        QSKIP("pdftotext (poppler-utils) is needed");
    Driver user;
    FunctionWindow& w = user.w();
    // Brings up the function together with a pointer readout. It returns the picture as it is
    // without the readout, and the readout's text; no value means that this did not succeed.
    const std::optional<ReadoutLeft> shown = ShowWithReadout(w, QStringLiteral("Sine"));
    QVERIFY(shown);
    const auto& [unread, readout] = *shown;
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    {
        DialogDriver driver({{&QFileDialog::staticMetaObject, SaveAs(path, format, false, false)}});
        QVERIFY(ClickFileEntry(w, entry));
        QCOMPARE(driver.handled, 1);
    }
    QString text;
    if (path.endsWith(".png")) {
        // A PNG has no text to search, so its pixels are compared with the picture free of the
        // readout, and the row ends here.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), unread);
        return;
    }
    if (path.endsWith(".svg"))
        text = QString::fromUtf8(ReadAll(path));
    else
        text = RunTool("pdftotext", {path, "-"}).value_or(QString());
    // Also guards the next check: if the tool fails, the text is empty, and an empty text would
    // pass as free of the readout.
    QVERIFY2(text.contains("Sine"), qPrintable(text));
    QVERIFY2(!text.contains(readout), qPrintable(text));
    // The export may leave the readout out of the file but must not wipe it off the window.
    QCOMPARE(user.Label(ShownText::Readout)->Caption(), readout);
}

void OutputTest::previewShowsThePageAndPrintsIt()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose("Sine"));
    // Stays at -1 if the preview never came up, which cannot be mistaken for a page count.
    int pages = -1;
    int navy = 0;
    DialogDriver driver;
    // Both handlers are registered before the menu entry is clicked, since the print dialog opens
    // from inside the first handler, while the preview is still on the screen.
    driver.On(&QPrintPreviewDialog::staticMetaObject, [&](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>();
        // Gives the preview time to lay out and paint its page before it is counted and grabbed.
        QTest::qWait(100);
        pages = preview->pageCount();
        navy = CountColour(preview->grab().toImage().convertToFormat(QImage::Format_RGB32), qRgb(0, 0, 128));
        // The Print button of the preview's tool bar, clicked.
        auto* bar = modal->findChild<QToolBar*>();
        // The captions may contain the mark of a keyboard shortcut, so it is removed before the
        // comparison. The whole caption has to match, which keeps other actions that merely
        // mention printing from being clicked.
        for (QAction* action : bar->actions())
            if (action->text().remove('&') == QLatin1String("Print"))
                QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
    });
    // Print from the preview is File, Print: with no default printer it
    // offers the print dialog, which is cancelled here.
    driver.On(&QPrintDialog::staticMetaObject, [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QVERIFY(ClickFileEntry(w, "Print Preview..."));
    // Waits up to five seconds for both dialogs to close, as the results are complete only then.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    QCOMPARE(pages, 1);
    // The dark blue background of the plot is visible in the preview, so the page is shown in
    // screen colours and not in those of the ink saver.
    QVERIFY(navy > 500);
    QVERIFY(driver.seen.contains("QPrintPreviewDialog"));
    // A busy cursor set while printing must have been taken off again, even though the print
    // dialog was cancelled.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Gives the tests a full widget application, which the dialogs and the clipboard need, and runs
// the slots. The moc output follows because the class is defined in this source file.
QTEST_MAIN(OutputTest)
#include "test_output.moc"
