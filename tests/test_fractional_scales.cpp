// The picture at the screen's device pixel ratio, whatever it is (the test
// runs once as it is and once each with QT_SCALE_FACTOR 1.25, 1.5, 1.75 and
// 2): every one-pixel line of the plot area is the same number of device
// pixels wide across the whole picture, and the option lights fill exactly
// their squares.
#include "Driver.h"
#include "TestSupport.h"
#include "plot/PlotArea.h"

#include <QtTest>

#include <cmath>
#include <map>

namespace {

// The device width of a one-pixel line at a ratio: the nearest whole number
// of device pixels, never none.
int LineWidthAt(double ratio)
{
    return std::max(1, static_cast<int>(std::floor(ratio + 0.5)));
}

// The lengths of the runs of pixels unlike the background along a row (or a
// column) of an image.
std::map<int, int> RunLengths(const QImage& image, bool alongRow, int at, const QColor& background)
{
    std::map<int, int> widths; // width -> how many runs
    const int length = alongRow ? image.width() : image.height();
    int run = 0;
    for (int k = 0; k <= length; ++k) {
        const bool line = k < length && image.pixelColor(alongRow ? QPoint(k, at) : QPoint(at, k)) != background;
        if (line) {
            ++run;
        } else if (run > 0) {
            ++widths[run];
            run = 0;
        }
    }
    return widths;
}

QString Describe(const std::map<int, int>& widths)
{
    QStringList parts;
    for (const auto& [width, count] : widths)
        parts << QStringLiteral("%1 of width %2").arg(count).arg(width);
    return parts.join(QStringLiteral(", "));
}

} // namespace

class FractionalScalesTest : public QObject {
    Q_OBJECT
private slots:
    void gridLinesAreEvenAcrossThePicture_data();
    void gridLinesAreEvenAcrossThePicture();
    void lightsFillTheirSquares();
};

void FractionalScalesTest::gridLinesAreEvenAcrossThePicture_data()
{
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("zoom 1") << 0;
    QTest::newRow("zoom 0.5") << 1;
    QTest::newRow("zoom 0.25") << 2;
}

void FractionalScalesTest::gridLinesAreEvenAcrossThePicture()
{
    QFETCH(int, zoomIns);
    Driver user;
    for (int k = 0; k < zoomIns; ++k)
        QVERIFY(user.Menu({QStringLiteral("View"), QStringLiteral("Zoom In")}));
    const QImage image = user.PlotArea()->Image().convertToFormat(QImage::Format_RGB32);
    const double ratio = image.devicePixelRatio();
    QCOMPARE(ratio, user.PlotArea()->devicePixelRatioF());
    QCOMPARE(image.size(), (QSizeF(360, 240) * ratio).toSize());
    const int width = LineWidthAt(ratio);
    // Rows and columns through the middle of grid cells (5 pixels from a
    // grid line at every zoom here), across the whole picture.
    const int cell = 10 << zoomIns;
    int scans = 0;
    for (int logical = 5; logical < 240; logical += cell) {
        const int row = static_cast<int>(std::floor((logical + 0.5) * ratio));
        const std::map<int, int> widths = RunLengths(image, true, row, plot::kNavy);
        QVERIFY2(widths.size() == 1 && widths.begin()->first == width,
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(Describe(widths))));
        QCOMPARE(widths.begin()->second, 360 / cell);
        ++scans;
    }
    for (int logical = 5; logical < 360; logical += cell) {
        const int column = static_cast<int>(std::floor((logical + 0.5) * ratio));
        const std::map<int, int> widths = RunLengths(image, false, column, plot::kNavy);
        QVERIFY2(widths.size() == 1 && widths.begin()->first == width,
                 qPrintable(QStringLiteral("column %1: %2").arg(column).arg(Describe(widths))));
        QCOMPARE(widths.begin()->second, 240 / cell);
        ++scans;
    }
    QVERIFY(scans > 10);
}

void FractionalScalesTest::lightsFillTheirSquares()
{
    Driver user;
    for (ui::Light* light : {user.Light(Tick::ClearBeforePlot), user.Light(Tick::PlotOnChange)}) {
        const QImage image = light->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double ratio = image.devicePixelRatio();
        QCOMPARE(image.size(), (QSizeF(17, 17) * ratio).toSize());
        const int last = image.width() - 1;
        const QColor grey(128, 128, 128);
        const QColor white(255, 255, 255);
        // The rim reaches the square's edges: grey along the top and the
        // left, white along the bottom and the right, with no fringe of the
        // light's colour outside it (away from the corners, where they meet).
        const int corner = static_cast<int>(std::ceil(2 * ratio));
        for (int k = corner; k <= last - corner; ++k) {
            QCOMPARE(image.pixelColor(k, 0), grey);
            QCOMPARE(image.pixelColor(0, k), grey);
            QCOMPARE(image.pixelColor(k, last), white);
            QCOMPARE(image.pixelColor(last, k), white);
        }
        // The middle shows the light's colour.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), light->Colour());
    }
}

QTEST_MAIN(FractionalScalesTest)
#include "test_fractional_scales.moc"
