// The plot area's optimised drawing against the plain painter's: every topic
// plotted as a user plots it, then the picture the surface keeps compared,
// pixel for pixel, with QPainter drawing the same display list one primitive
// at a time into an image of the same size. Run at device pixel ratios 1,
// 1.5 and 2 (QT_SCALE_FACTOR, see CMakeLists.txt). Also: with Clear Before
// Plot on, every topic's picture fits the display list whole, so that a
// replot never folds half of it into the base picture on the way.
#include "PlainPainter.h"
#include "SteepCurves.h"
#include "TestSupport.h"
#include "TopicPaths.h"
#include "app/Topics.h"

#include <QtTest>

namespace {

// Where the first pixel differs, for the failure message.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (count++ == 0)
                    first = QPoint(x, y);
            }
    return QStringLiteral("%1 pixels differ, the first at %2,%3: %4 against the plain painter's %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(a.pixel(first)).name(), QColor(b.pixel(first)).name());
}

// Every topic at a small, the usual and a large zoom, and the steep curves
// typed in at the usual and the large zoom.
void AddTopicRows()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QStringList>("typed");
    for (const TopicEntry& topic : PlotTopics())
        for (double zoom : {0.25, 1.0, 4.0})
            QTest::addRow("%s zoom %g", topic.key, zoom) << QString::fromLatin1(topic.key) << zoom << QStringList();
    for (const SteepCurve& curve : SteepCurves())
        for (double zoom : {1.0, 4.0})
            QTest::addRow("%s steep zoom %g", curve.topic, zoom) << QString::fromLatin1(curve.topic) << zoom
                                                                 << curve.texts;
}

} // namespace

class PlainPainterTest : public QObject {
    Q_OBJECT
private slots:
    void everyTopicFitsTheList_data();
    void everyTopicFitsTheList();
    void samePixelsAsThePlainPainter_data();
    void samePixelsAsThePlainPainter();
    void overlaysAndTypedValuesToo_data();
    void overlaysAndTypedValuesToo();
};

void PlainPainterTest::everyTopicFitsTheList_data()
{
    AddTopicRows();
}

void PlainPainterTest::everyTopicFitsTheList()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    QFETCH(QStringList, typed);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(topic));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    user.Replot();
    const ui::DisplayList& list = user.PlotArea()->Drawn();
    qInfo("%zu primitives, %zu points", list.primitives.size(), list.points.size());
    QVERIFY2(list.base.isNull(), qPrintable(QStringLiteral("%1 entries folded").arg(list.Entries())));
    QVERIFY(list.Entries() <= ui::DisplayList::kMaxEntries);
}

void PlainPainterTest::samePixelsAsThePlainPainter_data()
{
    AddTopicRows();
}

void PlainPainterTest::samePixelsAsThePlainPainter()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    QFETCH(QStringList, typed);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(topic));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    user.Replot();
    QCoreApplication::processEvents();
    const QImage& drawn = user.PlotArea()->Image();
    QCOMPARE(drawn.devicePixelRatio(), user.PlotArea()->devicePixelRatioF());
    const QImage plain = plain::Picture(user.PlotArea()->Drawn(), drawn.size(), drawn.devicePixelRatio());
    QVERIFY2(drawn == plain, qPrintable(FirstDifference(drawn, plain)));
}

void PlainPainterTest::overlaysAndTypedValuesToo_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("overlays");
    QTest::newRow("Sine overlaid") << QStringLiteral("Sine") << 1.0 << QStringList() << 12;
    QTest::newRow("Ellipse overlaid at zoom 4") << QStringLiteral("Ellipse") << 4.0 << QStringList() << 8;
    QTest::newRow("Converging Lines overlaid at zoom 4") << QStringLiteral("LinA") << 4.0 << QStringList() << 3;
    QTest::newRow("Planet X at zoom 0.25") << QStringLiteral("Combo1") << 0.25 << QStringList() << 2;
    QTest::newRow("Circle 1e300") << QStringLiteral("Circle") << 1.0 << QStringList{QStringLiteral("1e300")} << 1;
    QTest::newRow("Polynomial large") << QStringLiteral("Polynomial") << 4.0
                                      << QStringList{QStringLiteral("1e6"), QStringLiteral("-3"), QStringLiteral("0.5")}
                                      << 1;
    QTest::newRow("Hyperbola 1e-320") << QStringLiteral("Hyperbola") << 1.0
                                      << QStringList{QStringLiteral("1e-320"), QStringLiteral("2")} << 2;
    QTest::newRow("Line Segment far") << QStringLiteral("LineSegment") << 1.0
                                      << QStringList{QStringLiteral("-1e308"), QStringLiteral("3"),
                                                     QStringLiteral("1e308"), QStringLiteral("-2")}
                                      << 1;
}

void PlainPainterTest::overlaysAndTypedValuesToo()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    QFETCH(QStringList, typed);
    QFETCH(int, overlays);
    Driver user;
    QVERIFY(user.ZoomTo(zoom));
    QVERIFY(user.Choose(topic));
    // Clear Before Plot off, through its light; each replot then overlays
    // the last with the first coefficient moved on.
    if (user.Option(Tick::ClearBeforePlot)->Value() == 1)
        QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    for (int i = 0; i < overlays; ++i) {
        if (!user.Bar(0)->isHidden())
            user.Bar(0)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        user.Replot();
    }
    QCoreApplication::processEvents();
    const QImage& drawn = user.PlotArea()->Image();
    const QImage plain = plain::Picture(user.PlotArea()->Drawn(), drawn.size(), drawn.devicePixelRatio());
    QVERIFY2(drawn == plain, qPrintable(FirstDifference(drawn, plain)));
}

QTEST_MAIN(PlainPainterTest)
#include "test_plain_painter.moc"
