// Derived quantities of typed values at the ends of the double range: the
// readouts show the true value, or an infinity where it lies beyond the
// range, never NaN.
#include "TestSupport.h"
#include "TopicPaths.h"

#include <QtTest>

class ExtremeValuesTest : public QObject {
    Q_OBJECT
private slots:
    void parabolaFocusAndDirectrix_data();
    void parabolaFocusAndDirectrix();
    void hyperbolaeOfHugeBCostNoMoreThanWhatShows_data();
    void hyperbolaeOfHugeBCostNoMoreThanWhatShows();
};

namespace {

// Counts the strokes drawn on the plot area.
class StrokeCounter : public DrawRecorder {
public:
    void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) override
    {
        ++strokes;
        DrawRecorder::Line(requested, drawn, colour);
    }
    long strokes = 0;
};

struct Picture {
    QImage image;
    long strokes;
};

Picture Hyperbolae(double zoom, const QString& a, const QString& b)
{
    Driver user;
    StrokeCounter counter;
    user.PlotArea()->SetObserver(&counter);
    if (!user.ZoomTo(zoom) || !user.Choose(QStringLiteral("Hyperbola1")))
        return {};
    user.Type(0, a);
    user.Type(1, b);
    counter.strokes = 0;
    user.Replot();
    user.PlotArea()->SetObserver(nullptr);
    return {user.PlotArea()->Image().copy(), counter.strokes};
}

} // namespace

void ExtremeValuesTest::parabolaFocusAndDirectrix_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("readout");
    // Focus (-b/2a, c - (b^2 - 1)/4a), directrix c - (b^2 + 1)/4a. With all
    // three at 1e308 the square and 4a overflow, but the quotients do not:
    // b/2a = 0.5 and b^2/4a = 2.5e307.
    QTest::newRow("all 1e308") << QStringList{"1e308", "1e308", "1e308"}
                               << "Focus = (-0.5, 7.5E+307)\nDirectrix = 7.5E+307";
    QTest::newRow("a at the largest double")
        << QStringList{"1.7976931348623157e308", "2", "3"} << "Focus = (0.0, 3.0)\nDirectrix = 3.0";
    // b^2 overflows, 4a does not: the offsets themselves lie beyond the range.
    QTest::newRow("b 1e200, a 1") << QStringList{"1", "1e200", "0"}
                                  << "Focus = (-5E+199, -Infinity)\nDirectrix = -Infinity";
    QTest::newRow("b -1e308, a -1e308") << QStringList{"-1e308", "-1e308", "0"}
                                        << "Focus = (-0.5, 2.5E+307)\nDirectrix = 2.5E+307";
    // 4a overflows with b = 1: the focus offset is exactly 0.
    QTest::newRow("b 1, a 1e308") << QStringList{"1e308", "1", "-4"} << "Focus = (0.0, -4.0)\nDirectrix = -4.0";
}

void ExtremeValuesTest::parabolaFocusAndDirectrix()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, readout);
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Parabola")));
    for (int i = 0; i < typed.size(); ++i)
        user.Type(i, typed[i]);
    user.Replot();
    QCOMPARE(PrintedText(user.TitleStrip()), readout);
}

void ExtremeValuesTest::hyperbolaeOfHugeBCostNoMoreThanWhatShows_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("a");
    QTest::newRow("a 3 at zoom 1") << 1.0 << "3";
    QTest::newRow("a 0.81 at zoom 0.25") << 0.25 << "0.81";
    QTest::newRow("a 1e-300 at zoom 1") << 1.0 << "1e-300";
    QTest::newRow("a 24.5 at zoom 4") << 4.0 << "24.5";
}

void ExtremeValuesTest::hyperbolaeOfHugeBCostNoMoreThanWhatShows()
{
    // Beyond b = 1e12 every further member of the family is so tall that it
    // adds nothing that shows: b = 1e308 draws the same picture with no
    // more strokes. (Every member up to b once cost 1.5 million strokes and
    // over a second.)
    QFETCH(double, zoom);
    QFETCH(QString, a);
    const Picture moderate = Hyperbolae(zoom, a, QStringLiteral("1e12"));
    const Picture huge = Hyperbolae(zoom, a, QStringLiteral("1e308"));
    QVERIFY(!moderate.image.isNull() && !huge.image.isNull());
    QVERIFY(huge.image == moderate.image);
    QVERIFY2(
        huge.strokes <= moderate.strokes + 8,
        qPrintable(QStringLiteral("%1 strokes for b = 1e308, %2 for 1e12").arg(huge.strokes).arg(moderate.strokes)));
}

QTEST_MAIN(ExtremeValuesTest)
#include "test_extreme_values.moc"
