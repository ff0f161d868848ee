// Students type anything into the coefficient boxes. This sweep types the
// nastiest texts we know, and seeded random values across the whole double
// range, into every box of every plot topic at every zoom, presses Replot as
// a user does, and checks after every plot that nothing unclipped or
// non-finite was drawn, the work stayed bounded, the labels and flags are as
// they should be, and that an ordinary plot afterwards draws the ordinary
// picture again.
#include "HangGuard.h"
#include "TestSupport.h"
#include "TopicPaths.h"
#include "app/Topics.h"
#include "core/Numbers.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const double kZooms[] = {0.25, 0.5, 1.0, 2.0, 4.0};

// Well above what any picture needs, far below a runaway loop. The largest
// pictures are the fan of Converging Lines at zoom 4 (about 60,000 strokes)
// and the family of Hyperbolae with a huge b, whose members stay visible up
// to about 230,000 strokes before they grow too tall to show.
constexpr long kPrimitiveBound = 300000;

// Seeded: a failure names its case and repeats on every run.
constexpr quint32 kSeed = 20240607;
constexpr int kRandomCasesPerTopic = 48;

QStringList HostileTexts()
{
    return {QString(),
            QStringLiteral("abc"),
            QStringLiteral("-"),
            QStringLiteral("-0"),
            QStringLiteral("1e308"),
            QStringLiteral("-1e308"),
            QStringLiteral("1e-320"),
            QString(400, QLatin1Char('9')),
            QStringLiteral("nan"),
            QStringLiteral("inf"),
            QStringLiteral("0x10"),
            QStringLiteral("1e400"),
            QStringLiteral("2.5abc"),
            QStringLiteral(" 3"),
            QStringLiteral("+.5e-3"),
            QStringLiteral("1,5")};
}

// A case as a failure message shows it.
QString Describe(const QStringList& texts)
{
    QStringList shown;
    for (const QString& text : texts)
        shown << (text.size() > 40 ? QStringLiteral("<%1 digits>").arg(text.size())
                                   : QLatin1Char('"') + text + QLatin1Char('"'));
    return shown.join(QStringLiteral(", "));
}

// Checks every primitive as it is drawn on the plot area: finite, inside the
// visible range plus one pixel, and counted.
class SweepProbe : public DrawRecorder {
public:
    explicit SweepProbe(const ui::Surface& area) : area_(area) {}

    void Begin()
    {
        count = 0;
        fault.clear();
    }

    void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) override
    {
        ++count;
        if (fault.isEmpty() && (!Inside(drawn.p1()) || !Inside(drawn.p2())))
            fault = QStringLiteral("line (%1, %2)-(%3, %4) outside the visible range")
                        .arg(drawn.x1())
                        .arg(drawn.y1())
                        .arg(drawn.x2())
                        .arg(drawn.y2());
        DrawRecorder::Line(requested, drawn, colour);
    }
    void Circle(const QPointF& centre, double radius, const QColor& colour, bool filled) override
    {
        ++count;
        if (fault.isEmpty() && (!Finite(centre) || !std::isfinite(radius) || radius <= 0.0))
            fault = QStringLiteral("circle at (%1, %2) radius %3").arg(centre.x()).arg(centre.y()).arg(radius);
        DrawRecorder::Circle(centre, radius, colour, filled);
    }
    void Text(const QPointF& at, const QString& text, const QColor& colour, bool bold) override
    {
        ++count;
        if (fault.isEmpty() && !Finite(at))
            fault = QStringLiteral("text \"%1\" at a non-finite position").arg(text);
        DrawRecorder::Text(at, text, colour, bold);
    }

    long count = 0;
    QString fault;

private:
    static bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
    bool Inside(QPointF p) const
    {
        if (!Finite(p))
            return false;
        const double pixel = area_.ScaleWidth() / area_.width();
        const double slack = pixel * (1.0 + 1e-9);
        const double left = area_.ScaleLeft();
        const double top = area_.ScaleTop();
        return p.x() >= left - slack && p.x() <= left + area_.ScaleWidth() + slack && p.y() >= top - slack &&
               p.y() <= top + area_.ScaleHeight() + slack;
    }

    const ui::Surface& area_;
};

// Durations, printed for the record and never asserted.
struct Timing {
    int plots = 0;
    double totalMs = 0.0;
    double maxMs = 0.0;
    long maxPrimitives = 0;
    QString slowest;

    void Add(double ms, long primitives, const QString& what)
    {
        ++plots;
        totalMs += ms;
        maxPrimitives = std::max(maxPrimitives, primitives);
        if (ms > maxMs) {
            maxMs = ms;
            slowest = what;
        }
    }
    void Merge(const Timing& other)
    {
        plots += other.plots;
        totalMs += other.totalMs;
        maxPrimitives = std::max(maxPrimitives, other.maxPrimitives);
        if (other.maxMs > maxMs) {
            maxMs = other.maxMs;
            slowest = other.slowest;
        }
    }
    void Report(const QString& row) const
    {
        if (plots > 0)
            qInfo("%s: %d plots, mean %.2f ms, max %.2f ms, at most %ld primitives (%s)", qPrintable(row), plots,
                  totalMs / plots, maxMs, maxPrimitives, qPrintable(slowest.left(120)));
    }
};

// One topic in one window: its ordinary picture as the reference, then case
// after case checked against what must hold.
class TopicSweep {
public:
    TopicSweep(const QString& topic, HangGuard& guard) : topic_(topic), guard_(guard), probe_(*f_.PlotArea())
    {
        f_.PlotArea()->SetObserver(&probe_);
    }
    ~TopicSweep() { f_.PlotArea()->SetObserver(nullptr); }

    FunctionWindow& w() { return f_.w(); }

    // Chooses the topic at the zoom and records its ordinary picture. An
    // empty result means success, otherwise it says what went wrong.
    QString Start(double zoom)
    {
        ZoomTo(w(), zoom);
        if (!ChooseTopic(w(), topic_))
            return QStringLiteral("no menu leads to topic %1").arg(topic_);
        ordinary_ = CoefficientTexts(w());
        PressReplot(w());
        if (!probe_.fault.isEmpty())
            return QStringLiteral("ordinary plot: ") + probe_.fault;
        reference_ = f_.PlotArea()->Image().copy();
        title_ = f_.TitleStrip()->Image().copy();
        shownTopic_ = w().currentTopic;
        flags_ = w().coeffsInitialised;
        fn_ = f_.Title();
        form_ = f_.GeneralForm();
        scale_ = f_.Label(ShownText::Scale)->Caption();
        result_ = f_.Result();
        return {};
    }

    QStringList Ordinary() const { return ordinary_; }

    // Types the texts into the five boxes, presses Replot and checks.
    QString Plot(const QStringList& texts, const QString& what)
    {
        for (int i = 0; i < FunctionWindow::kSlots; ++i)
            f_.Box(i)->setText(texts.value(i));
        probe_.Begin();
        guard_.Arm(what);
        QElapsedTimer clock;
        clock.start();
        PressReplot(w());
        const double ms = clock.nsecsElapsed() / 1e6;
        guard_.Disarm();
        timing_.Add(ms, probe_.count, what);
        return Check(kPrimitiveBound);
    }

    // A change of zoom replots too; it is held to the same rules.
    QString Zoom(double zoom, const QString& what)
    {
        probe_.Begin();
        guard_.Arm(what);
        ZoomTo(w(), zoom);
        guard_.Disarm();
        // Up to four zoom steps, each a grid and a replot.
        return Check(4 * kPrimitiveBound);
    }

    // After all that, the ordinary values draw the ordinary picture again.
    QString Recovered()
    {
        for (int i = 0; i < FunctionWindow::kSlots; ++i)
            f_.Box(i)->setText(ordinary_.value(i));
        probe_.Begin();
        PressReplot(w());
        if (QString fault = Check(kPrimitiveBound); !fault.isEmpty())
            return fault;
        if (f_.PlotArea()->Image() != reference_)
            return QStringLiteral("the ordinary values no longer draw the ordinary picture");
        if (f_.TitleStrip()->Image() != title_)
            return QStringLiteral("the ordinary values no longer give the ordinary title strip");
        if (f_.Result() != result_)
            return QStringLiteral("result \"%1\" instead of \"%2\"").arg(f_.Result(), result_);
        return {};
    }

    const Timing& Times() const { return timing_; }

private:
    QString Check(long bound)
    {
        if (!probe_.fault.isEmpty())
            return probe_.fault;
        if (probe_.count > bound)
            return QStringLiteral("%1 primitives in one plot").arg(probe_.count);
        if (QGuiApplication::overrideCursor())
            return QStringLiteral("the busy pointer stayed on");
        if (w().currentTopic != shownTopic_)
            return QStringLiteral("the topic on show became \"%1\"").arg(w().currentTopic);
        if (w().replotSuppressed != 0)
            return QStringLiteral("replotSuppressed stayed set");
        if (w().coeffsInitialised != flags_)
            return QStringLiteral("the set-up flags changed");
        if (f_.Title() != fn_ || f_.GeneralForm() != form_ || f_.Label(ShownText::Scale)->Caption() != scale_)
            return QStringLiteral("a label of the set-up changed");
        const QString result = f_.Result();
        if (!result_.isEmpty() && result.isEmpty())
            return QStringLiteral("the result equation went empty");
        for (const QString& label : {result, PrintedText(f_.TitleStrip())})
            if (label.contains(QLatin1String("NaN")))
                return QStringLiteral("\"%1\" shows NaN").arg(label);
        return {};
    }

    Driver f_;
    QString topic_;
    HangGuard& guard_;
    SweepProbe probe_;
    QStringList ordinary_;
    QImage reference_;
    QImage title_;
    QString shownTopic_;
    std::vector<int> flags_;
    QString fn_, form_, scale_, result_;
    Timing timing_;
};

// Texts a student might type, or paste, drawn from the whole double range.
QString RandomText(QRandomGenerator& random, const QStringList& hostile)
{
    switch (random.bounded(6)) {
    case 0: // what the scroll bars give
        return QString::fromStdString(NumberText(0.1 * random.bounded(-300, 301)));
    case 1: // an ordinary value with all its digits
        return QString::number(random.generateDouble() * 60.0 - 30.0, 'g', 17);
    case 2: { // any magnitude from the smallest subnormal to the largest double
        const double mantissa = 1.0 + 9.0 * random.generateDouble();
        const int exponent = random.bounded(-324, 309);
        const QString sign = random.bounded(2) ? QStringLiteral("-") : QString();
        return sign + QString::number(mantissa, 'f', random.bounded(0, 17)) + QLatin1Char('e') +
               QString::number(exponent);
    }
    case 3: { // any bit pattern, infinities and NaNs included
        const quint64 bits = random.generate64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return QString::number(v, 'g', 17);
    }
    case 4:
        return hostile[random.bounded(static_cast<int>(hostile.size()))];
    default: {
        static const char* const edges[] = {"0",
                                            "-0",
                                            "1.7976931348623157e308",
                                            "-1.7976931348623157e308",
                                            "2.2250738585072014e-308",
                                            "4.9e-324",
                                            "-4.9e-324",
                                            "9007199254740993",
                                            "1e15",
                                            "-1e16",
                                            "30",
                                            "-30",
                                            "1e-15"};
        return QLatin1String(edges[random.bounded(static_cast<int>(std::size(edges)))]);
    }
    }
}

void AddTopicRows(bool withZoom)
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    for (const TopicEntry& topic : PlotTopics()) {
        if (!withZoom) {
            QTest::newRow(topic.key) << QString::fromLatin1(topic.key) << 1.0;
            continue;
        }
        for (double zoom : kZooms)
            QTest::addRow("%s at zoom %g", topic.key, zoom) << QString::fromLatin1(topic.key) << zoom;
    }
}

// A topic the dispatcher cannot draw yet is reported, not passed in silence.
bool HasProcedure(const QString& topic)
{
    const int index = PlotTopicIndex(topic);
    return index >= 0 && PlotTopics()[index].plot != nullptr;
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void hostileTexts_data();
    void hostileTexts();
    void seededRandomValues_data();
    void seededRandomValues();
    void cleanupTestCase();

private:
    HangGuard guard_;
    Timing total_;
    QStringList skipped_;
};

void HostileInputTest::cleanupTestCase()
{
    total_.Report(QStringLiteral("whole sweep"));
    skipped_.removeDuplicates();
    if (!skipped_.isEmpty())
        qInfo("not swept, without a plot procedure: %s", qPrintable(skipped_.join(QStringLiteral(", "))));
}

void HostileInputTest::hostileTexts_data()
{
    AddTopicRows(true);
}

void HostileInputTest::hostileTexts()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    if (!HasProcedure(topic)) {
        skipped_ << topic;
        QSKIP(qPrintable(QStringLiteral("%1 has no plot procedure yet").arg(topic)));
    }
    TopicSweep sweep(topic, guard_);
    const QString started = sweep.Start(zoom);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    const QStringList hostile = HostileTexts();
    const QStringList ordinary = sweep.Ordinary();
    QList<QStringList> cases;
    for (int k = 0; k < hostile.size(); ++k) {
        // The same text in every box at once.
        cases << QStringList(FunctionWindow::kSlots, hostile[k]);
        // One box hostile, the others ordinary: at zoom 1 every text in every
        // box, at the other zooms every text in one box, the box turning.
        for (int slot = 0; slot < FunctionWindow::kSlots; ++slot) {
            if (zoom != 1.0 && slot != k % FunctionWindow::kSlots)
                continue;
            QStringList texts = ordinary;
            texts[slot] = hostile[k];
            cases << texts;
        }
    }
    for (const QStringList& texts : cases) {
        const QString what = QStringLiteral("%1 at zoom %2 with %3").arg(topic).arg(zoom).arg(Describe(texts));
        const QString fault = sweep.Plot(texts, what);
        QVERIFY2(fault.isEmpty(), qPrintable(what + QStringLiteral(": ") + fault));
    }
    const QString recovered = sweep.Recovered();
    QVERIFY2(recovered.isEmpty(), qPrintable(recovered));
    sweep.Times().Report(QStringLiteral("%1 at zoom %2").arg(topic).arg(zoom));
    total_.Merge(sweep.Times());
}

void HostileInputTest::seededRandomValues_data()
{
    AddTopicRows(false);
}

void HostileInputTest::seededRandomValues()
{
    QFETCH(QString, topic);
    if (!HasProcedure(topic)) {
        skipped_ << topic;
        QSKIP(qPrintable(QStringLiteral("%1 has no plot procedure yet").arg(topic)));
    }
    // One stream per topic, so that a topic's cases do not depend on which
    // other topics exist.
    QRandomGenerator random(kSeed ^ qHash(topic));
    TopicSweep sweep(topic, guard_);
    const QString started = sweep.Start(1.0);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QStringList hostile = HostileTexts();
    double zoom = 1.0;
    for (int n = 0; n < kRandomCasesPerTopic; ++n) {
        QStringList texts;
        for (int slot = 0; slot < FunctionWindow::kSlots; ++slot)
            texts << RandomText(random, hostile);
        const double nextZoom = kZooms[random.bounded(static_cast<int>(std::size(kZooms)))];
        const QString what =
            QStringLiteral("%1 case %2 at zoom %3 with %4").arg(topic).arg(n).arg(nextZoom).arg(Describe(texts));
        if (nextZoom != zoom) {
            const QString fault = sweep.Zoom(nextZoom, what);
            QVERIFY2(fault.isEmpty(), qPrintable(what + QStringLiteral(", zooming: ") + fault));
            zoom = nextZoom;
        }
        const QString fault = sweep.Plot(texts, what);
        QVERIFY2(fault.isEmpty(), qPrintable(what + QStringLiteral(": ") + fault));
    }
    // Back at zoom 1 the ordinary values give the ordinary picture.
    const QString fault = sweep.Zoom(1.0, topic + QStringLiteral(" back to zoom 1"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QString recovered = sweep.Recovered();
    QVERIFY2(recovered.isEmpty(), qPrintable(recovered));
    sweep.Times().Report(topic + QStringLiteral(", random values"));
    total_.Merge(sweep.Times());
}

QTEST_MAIN(HostileInputTest)
#include "test_hostile_input.moc"
