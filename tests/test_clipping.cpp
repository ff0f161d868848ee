// Clipping of segments whose far end lies anywhere in the double range: what
// is drawn must lie inside the area and on the segment asked for.
#include "ui/Clip.h"

#include <QtTest>

#include <QRandomGenerator>

#include <cmath>

namespace {

const QRectF kArea(-180, -120, 360, 240);

bool Near(QPointF p, QPointF q, double tolerance = 1e-6)
{
    return std::abs(p.x() - q.x()) <= tolerance && std::abs(p.y() - q.y()) <= tolerance;
}

bool InArea(QPointF p)
{
    return p.x() >= kArea.left() && p.x() <= kArea.right() && p.y() >= kArea.top() && p.y() <= kArea.bottom();
}

// Distance of p from the line through the near point n towards the far
// point f. The direction is taken in extended precision, so that a far end
// at 1e300 still gives the distance to within a tiny fraction of a unit.
long double DistanceFromLine(QPointF p, QPointF n, QPointF f)
{
    const long double dx = static_cast<long double>(f.x()) - n.x();
    const long double dy = static_cast<long double>(f.y()) - n.y();
    const long double length = std::hypot(dx, dy);
    const long double px = static_cast<long double>(p.x()) - n.x();
    const long double py = static_cast<long double>(p.y()) - n.y();
    return std::abs(dx / length * py - dy / length * px);
}

} // namespace

class ClippingTest : public QObject {
    Q_OBJECT
private slots:
    void farEndsAreCutWhereTheSegmentCrosses_data();
    void farEndsAreCutWhereTheSegmentCrosses();
    void cutsStayInsideAndOnTheSegment();
    void segmentsAcrossTheAreaAreCutOnBothEdges();
};

void ClippingTest::farEndsAreCutWhereTheSegmentCrosses_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // A line segment typed as (30, 7.48e264) to (0, -12.9): its near end
    // lies 9 units below the area, and the rounding of the far end's
    // parameter once let it through uncut.
    QTest::newRow("steep, near end just below")
        << QPointF(300, -7.4837075905125e266) << QPointF(0, 129) << QPointF(0, -120) << QPointF(0, 120);
    QTest::newRow("diagonal, near end just beyond a corner")
        << QPointF(-1e300, -1e300) << QPointF(129, 129) << QPointF(-120, -120) << QPointF(120, 120);
    // The entry on the top edge is 140 units left of the near end; taken
    // from the far end it drowned in that end's rounding.
    QTest::newRow("diagonal from far away to a point inside")
        << QPointF(-1e300, -1e300) << QPointF(10, 20) << QPointF(-130, -120) << QPointF(10, 20);
    QTest::newRow("the same the other way round")
        << QPointF(10, 20) << QPointF(-1e300, -1e300) << QPointF(10, 20) << QPointF(-130, -120);
    QTest::newRow("shallow from the largest double")
        << QPointF(1.7976931348623157e308, 1e306) << QPointF(0, 0) << QPointF(180, 1.0012832363282407) << QPointF(0, 0);
}

void ClippingTest::farEndsAreCutWhereTheSegmentCrosses()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    const auto clipped = ui::ClipSegment(a, b, kArea);
    QVERIFY(clipped);
    QVERIFY2(
        Near(clipped->first, from, 1e-6),
        qPrintable(QStringLiteral("(%1, %2)").arg(clipped->first.x(), 0, 'g', 17).arg(clipped->first.y(), 0, 'g', 17)));
    QVERIFY2(Near(clipped->second, to, 1e-6),
             qPrintable(
                 QStringLiteral("(%1, %2)").arg(clipped->second.x(), 0, 'g', 17).arg(clipped->second.y(), 0, 'g', 17)));
}

void ClippingTest::cutsStayInsideAndOnTheSegment()
{
    // One end inside the area, the other anywhere from a few units to the
    // edge of the double range, in every direction.
    QRandomGenerator random(7211);
    for (int n = 0; n < 20000; ++n) {
        const QPointF inside(kArea.left() + random.generateDouble() * kArea.width(),
                             kArea.top() + random.generateDouble() * kArea.height());
        auto far = [&] {
            const double magnitude = std::pow(10.0, random.generateDouble() * 308.0);
            return (random.bounded(2) ? -1.0 : 1.0) * magnitude * random.generateDouble();
        };
        const QPointF outside(far(), far());
        const bool insideFirst = random.bounded(2) == 1;
        const QPointF a = insideFirst ? inside : outside;
        const QPointF b = insideFirst ? outside : inside;
        const auto clipped = ui::ClipSegment(a, b, kArea);
        const QString what = QStringLiteral("case %1: (%2, %3)-(%4, %5)")
                                 .arg(n)
                                 .arg(a.x(), 0, 'g', 17)
                                 .arg(a.y(), 0, 'g', 17)
                                 .arg(b.x(), 0, 'g', 17)
                                 .arg(b.y(), 0, 'g', 17);
        QVERIFY2(clipped, qPrintable(what));
        QVERIFY2(InArea(clipped->first) && InArea(clipped->second), qPrintable(what));
        QCOMPARE(insideFirst ? clipped->first : clipped->second, inside);
        const QPointF cut = insideFirst ? clipped->second : clipped->first;
        QVERIFY2(DistanceFromLine(cut, inside, outside) < 1e-6L, qPrintable(what));
    }
}

void ClippingTest::segmentsAcrossTheAreaAreCutOnBothEdges()
{
    // Both ends outside, a few times the area's size away: a segment that
    // crosses is cut on two edges, both points on the segment.
    QRandomGenerator random(1301);
    int crossing = 0;
    for (int n = 0; n < 20000; ++n) {
        auto coordinate = [&] { return (random.generateDouble() - 0.5) * 2000.0; };
        const QPointF a(coordinate(), coordinate());
        const QPointF b(coordinate(), coordinate());
        const auto clipped = ui::ClipSegment(a, b, kArea);
        if (!clipped)
            continue;
        ++crossing;
        const QString what =
            QStringLiteral("case %1: (%2, %3)-(%4, %5)").arg(n).arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
        QVERIFY2(InArea(clipped->first) && InArea(clipped->second), qPrintable(what));
        QVERIFY2(DistanceFromLine(clipped->first, a, b) < 1e-9L, qPrintable(what));
        QVERIFY2(DistanceFromLine(clipped->second, a, b) < 1e-9L, qPrintable(what));
        // The cut keeps the direction of the segment.
        QVERIFY2(QPointF::dotProduct(clipped->second - clipped->first, b - a) >= 0.0, qPrintable(what));
    }
    QVERIFY(crossing > 1000);
}

QTEST_MAIN(ClippingTest)
#include "test_clipping.moc"
