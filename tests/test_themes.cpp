// The View menu's Theme and Line Width: chosen through the menus as popups,
// seen in the window's pixels and in the pictures the program writes,
// remembered between runs, given for one run on the command line.

#include "Driver.h"

#include "appearance/Appearance.h"
#include "theme/Theme.h"
#include "ui/Look.h"

#include <QImage>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// WCAG 2.1 contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ChooseTheme(Driver& d, const theme::Theme& t)
{
    return d.Menu({QStringLiteral("View"), QStringLiteral("Theme"), t.caption});
}

bool ChooseWidth(Driver& d, int width)
{
    return d.Menu({QStringLiteral("View"), QStringLiteral("Line Width"), QString::number(width)});
}

QSet<QRgb> ColoursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

// The run of pixels of a colour through a point of the plot area, down
// (across when horizontal is false), in device pixels of its picture.
int RunThrough(const Driver& d, QPointF user, const QColor& colour, bool down)
{
    const QImage& image = d.PlotArea()->Image();
    const QPointF device = d.PlotArea()->ToPixel(user) * image.devicePixelRatio();
    QPoint at(static_cast<int>(device.x()), static_cast<int>(device.y()));
    auto is = [&](QPoint p) { return image.rect().contains(p) && image.pixelColor(p).rgb() == colour.rgb(); };
    // The nearest pixel of the colour, within a few of the point.
    const QPoint step = down ? QPoint(0, 1) : QPoint(1, 0);
    int k = 0;
    while (!is(at) && k < 8) {
        at += (k % 2 == 0 ? 1 : -1) * (k + 1) * step;
        ++k;
    }
    if (!is(at))
        return 0;
    QPoint first = at;
    while (is(first - step))
        first -= step;
    int run = 0;
    for (QPoint p = first; is(p); p += step)
        ++run;
    return run;
}

void ForgetSettings()
{
    QSettings store;
    store.clear();
    store.sync();
}

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { stylePalette_ = QApplication::palette(); }
    // Each test starts in the program's own look, also after one that
    // failed half way.
    void init()
    {
        ForgetSettings();
        QApplication::setPalette(stylePalette_);
        ui::SetLook(ui::Look());
    }
    void everyPartTakesTheTheme_data();
    void everyPartTakesTheTheme();
    void lineWidth_data();
    void lineWidth();
    void remembered();
    void storedValuesChecked_data();
    void storedValuesChecked();
    void commandLine_data();
    void commandLine();
    void lineWidthInPictures_data();
    void lineWidthInPictures();

private:
    QPalette stylePalette_;
};

void ThemesTest::everyPartTakesTheTheme_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("key");
    for (const char* topic : {"Parabola", "Orbits", "Mirror"})
        for (const theme::Theme& t : theme::Themes())
            if (&t != &theme::Classic())
                QTest::addRow("%s, %s", topic, t.key) << QString::fromLatin1(topic) << QString::fromLatin1(t.key);
}

void ThemesTest::everyPartTakesTheTheme()
{
    QFETCH(QString, topic);
    QFETCH(QString, key);
    const theme::Theme& t = *theme::Find(key);
    Driver d;
    QVERIFY(d.Choose(topic));
    const QImage classic = d.Picture();
    QVERIFY(ChooseTheme(d, t));
    QVERIFY(d.Entry({QStringLiteral("View"), QStringLiteral("Theme"), t.caption})->isChecked());
    const QImage themed = d.Picture();
    // Each part's background, at a corner that nothing is drawn on.
    const theme::Colours& c = t.colours;
    const struct {
        QPoint at;
        QColor colour;
    } grounds[] = {{{3, 3}, c.window},                 {{16 + 355, 16 + 235}, c.plotBackground},
                   {{600, 200}, c.window},             {{400 + 206, 280 + 31}, c.titleBackground},
                   {{408 + 63, 216 + 23}, c.replotBackground}, {{408 + 1, 48 + 15}, c.window},
                   {{8 + 585, 328 + 78}, c.theoryBackground}};
    for (const auto& ground : grounds)
        QCOMPARE(themed.pixelColor(ground.at).name(), ground.colour.name());
    // An empty slot's box shows its frame on the panel, as a control's
    // outline must stand out: 3:1 at least.
    if (c.boxFrame.isValid()) {
        const QColor frame = themed.pixelColor(440 + 24, 144);
        QVERIFY2(Contrast(frame, c.window) >= 3.0,
                 qPrintable(frame.name() + QStringLiteral(" on ") + c.window.name()));
    }
    const QSet<QRgb> shown = ColoursOf(themed);
    QVERIFY(shown.contains(t.colours.plotBackground.rgb()));
    QVERIFY(shown.contains(t.colours.curve.rgb()));
    // Drawn again in the program's own colours, the window is as it was to
    // the pixel: nothing was lost on the way.
    QVERIFY(ChooseTheme(d, theme::Classic()));
    QCOMPARE(d.Picture(), classic);
}

void ThemesTest::lineWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("percent");
    for (int percent : {100, 200})
        for (int width : {1, 2, 3})
            QTest::addRow("%d px at %d%%", width, percent) << width << percent;
}

void ThemesTest::lineWidth()
{
    QFETCH(int, width);
    QFETCH(int, percent);
    Driver d;
    if (percent != 100)
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Display Size"), QStringLiteral("%1%").arg(percent)}));
    QVERIFY(ChooseWidth(d, width));
    QVERIFY(d.Choose(QStringLiteral("Parabola")));
    const int device = static_cast<int>(std::lround(percent / 100.0 * d.PlotArea()->devicePixelRatioF()));
    const theme::Colours& own = theme::Classic().colours;
    // The directrix at y = -2.5 (25 plot units down) between two grid lines
    // is as wide as asked; the grid line at x = 10 stays one design pixel.
    QCOMPARE(RunThrough(d, QPointF(5.0, 25.0), own.guide, true), width * device);
    QCOMPARE(RunThrough(d, QPointF(10.0, 5.0), own.grid, false), device);
}

void ThemesTest::remembered()
{
    const theme::Theme& dark = *theme::Find(QStringLiteral("dark"));
    {
        Driver d;
        QVERIFY(ChooseTheme(d, dark));
        QVERIFY(ChooseWidth(d, 3));
    }
    QCOMPARE(QSettings().value(QStringLiteral("display/theme")).toString(), QStringLiteral("dark"));
    QCOMPARE(QSettings().value(QStringLiteral("display/lineWidth")).toInt(), 3);
    {
        // The next run starts in them.
        Driver d;
        appearance::Start(d.w(), std::nullopt, std::nullopt);
        QVERIFY(d.Entry({QStringLiteral("View"), QStringLiteral("Theme"), dark.caption})->isChecked());
        QVERIFY(d.Entry({QStringLiteral("View"), QStringLiteral("Line Width"), QStringLiteral("3")})->isChecked());
        QVERIFY(ColoursOf(d.Picture()).contains(dark.colours.plotBackground.rgb()));
    }
    {
        // One run in another, from the command line: not stored.
        Driver d;
        appearance::Start(d.w(), QStringLiteral("projector"), 1);
        QVERIFY(ColoursOf(d.Picture()).contains(theme::Find(QStringLiteral("projector"))->colours.heading.rgb()));
    }
    QCOMPARE(QSettings().value(QStringLiteral("display/theme")).toString(), QStringLiteral("dark"));
    QCOMPARE(QSettings().value(QStringLiteral("display/lineWidth")).toInt(), 3);
    // Back to the program's own look for the tests after this one.
    Driver d;
    QVERIFY(ChooseTheme(d, theme::Classic()));
    QVERIFY(ChooseWidth(d, 1));
}

void ThemesTest::storedValuesChecked_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("shownTheme");
    QTest::addColumn<QString>("shownWidth");
    QTest::addColumn<QString>("told");
    QTest::newRow("both good") << "Projector" << "2" << "Projector" << "2" << "";
    QTest::newRow("unknown theme") << "purple" << "2" << "Classic" << "2" << "ignoring the stored theme 'purple'";
    QTest::newRow("width too large") << "dark" << "7" << "Dark" << "1" << "ignoring the stored line width '7'";
    QTest::newRow("width not a number") << "dark" << "wide" << "Dark" << "1"
                                        << "ignoring the stored line width 'wide'";
}

void ThemesTest::storedValuesChecked()
{
    QFETCH(QString, theme);
    QFETCH(QString, width);
    QFETCH(QString, shownTheme);
    QFETCH(QString, shownWidth);
    QFETCH(QString, told);
    {
        QSettings store;
        store.setValue(QStringLiteral("display/theme"), theme);
        store.setValue(QStringLiteral("display/lineWidth"), width);
    }
    Driver d;
    const QString err = StandardError([&] { appearance::Start(d.w(), std::nullopt, std::nullopt); });
    if (told.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(told) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY(d.Entry({QStringLiteral("View"), QStringLiteral("Theme"), shownTheme})->isChecked());
    QVERIFY(d.Entry({QStringLiteral("View"), QStringLiteral("Line Width"), shownWidth})->isChecked());
    ForgetSettings();
    QVERIFY(ChooseTheme(d, theme::Classic()));
    QVERIFY(ChooseWidth(d, 1));
    ForgetSettings();
}

void ThemesTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    // The colour of the plot area's middle in the picture, when one is written.
    QTest::addColumn<QString>("middle");
    const QStringList picture{"--export", "p.png", "--plot", "Parabola"};
    QTest::newRow("dark picture") << picture + QStringList{"--theme", "dark"} << 0 << "" << "#1e1e1e";
    QTest::newRow("by caption, any case") << picture + QStringList{"--theme", "HIGH contrast"} << 0 << ""
                                          << "#000000";
    QTest::newRow("ink saver over theme") << picture + QStringList{"--theme", "dark", "--ink-saver"} << 0 << ""
                                          << "#ffffff";
    QTest::newRow("no theme") << picture << 0 << "" << "#000080";
    QTest::newRow("unknown theme") << QStringList{"--theme", "purple"} << 2
                                   << "quillmark: --theme takes one of classic, high-contrast, dark, projector, "
                                      "not 'purple'\n"
                                   << "";
    QTest::newRow("width 0") << QStringList{"--line-width", "0"} << 2
                             << "quillmark: --line-width takes a width from 1 to 3, not '0'\n" << "";
    QTest::newRow("width not a number") << QStringList{"--line-width", "thick"} << 2
                                        << "quillmark: --line-width takes a width from 1 to 3, not 'thick'\n" << "";
    QTest::newRow("theme for the second picture")
        << picture + QStringList{"--export", "q.png", "--plot", "Sine", "--theme", "dark"} << 2
        << "quillmark: --theme applies to the whole run: give it before the second --export\n" << "";
}

void ThemesTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, told);
    QFETCH(QString, middle);
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(arguments, folder.path());
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, told);
    if (middle.isEmpty()) {
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("p.png"))));
        return;
    }
    const QImage image(folder.filePath(QStringLiteral("p.png")));
    QVERIFY(!image.isNull());
    // A point of the plot area between grid lines, (5, 5) plot units from
    // its middle: the picture starts at the frame, 8 pixels before it.
    QCOMPARE(image.pixelColor(8 + 180 + 5, 8 + 120 + 5).name(), middle);
}

void ThemesTest::lineWidthInPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<int>("scale");
    QTest::newRow("PNG") << "p.png" << QStringList() << 1;
    QTest::newRow("PNG twice the size") << "p.png" << QStringList{"--size", "2"} << 2;
    QTest::newRow("SVG, as rsvg-convert shows it") << "p.svg" << QStringList() << 1;
}

void ThemesTest::lineWidthInPictures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, more);
    QFETCH(int, scale);
    for (int width : {1, 3}) {
        QTemporaryDir folder;
        const ProgramRun run =
            RunProgram(QStringList{"--export", file, "--plot", "Parabola", "--line-width", QString::number(width)} +
                           more,
                       folder.path());
        QCOMPARE(run.status, 0);
        QString png = folder.filePath(file);
        if (file.endsWith(QLatin1String(".svg"))) {
            png = folder.filePath(QStringLiteral("svg.png"));
            QVERIFY2(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, folder.filePath(file)}),
                     "rsvg-convert (librsvg2-bin) must render the SVG");
        }
        const QImage image(png);
        QVERIFY(!image.isNull());
        // The directrix 25 plot units below the middle, 5 to the right of
        // it, between grid lines: rows of red down that column.
        const int x = (8 + 180 + 5) * scale;
        int rows = 0;
        for (int y = (8 + 120 + 15) * scale; y < (8 + 120 + 35) * scale; ++y)
            rows += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        QCOMPARE(rows, width * scale);
    }
}

int main(int argc, char* argv[])
{
    return ExecWithOwnSettings<ThemesTest>(argc, argv, QStringLiteral("Themes"));
}

#include "test_themes.moc"
