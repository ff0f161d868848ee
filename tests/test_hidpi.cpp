#include "Driver.h"
#include "TestSupport.h"
#include "plot/PlotArea.h"

#include <QtTest>

// At a device pixel ratio of 2 the layout keeps its logical pixels and the
// retained pictures are drawn at the full device resolution.
class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void crispAtRatioTwo();
};

void HiDpiTest::crispAtRatioTwo()
{
    Driver user;
    QCOMPARE(user.PlotArea()->devicePixelRatioF(), 2.0);
    QCOMPARE(user.PlotArea()->geometry(), QRect(16, 16, 360, 240));
    const QImage& image = user.PlotArea()->Image();
    QCOMPARE(image.size(), QSize(720, 480));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // The x axis at plot y 0 covers device rows 240 and 241, and no more.
    QCOMPARE(image.pixelColor(405, 240), plot::kWhite);
    QCOMPARE(image.pixelColor(405, 241), plot::kWhite);
    QCOMPARE(image.pixelColor(405, 239), plot::kNavy);
    QCOMPARE(image.pixelColor(405, 242), plot::kNavy);
}

int main(int argc, char* argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
