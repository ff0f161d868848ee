// An hour of class: a coefficient swept back and forth with Plot On Change on
// and Clear Before Plot off, so that every step overlays one more curve on
// the picture, for many thousands of steps; the topic changes every few
// thousand steps and the picture is drawn out through the display list (the
// routine every output uses) every few thousand. The display list stays
// within its bound, resident memory after the warm-up grows by less than
// 4 MiB, and the last picture equals a fresh plot of the same state.
//
// In the suite it runs a short slice; scripts/soak.sh runs the full length
// (QUILLMARK_SOAK_STEPS=100000).
#include "TestSupport.h"
#include "TopicPaths.h"
#include "app/Topics.h"
#include "panel/CoefficientPanel.h"
#include "ui/DisplayList.h"

#include <QtTest>

#include <QPainter>

#include <fstream>
#include <string>

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int EnvironmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The picture of the plot area as an output draws it: from the display list,
// at the design size.
QImage Picture(const ui::Surface& surface)
{
    QImage image(surface.DesignSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    surface.Render(painter);
    painter.end();
    return image;
}

// The topics whose first coefficient has a scroll bar to sweep, in the
// dispatcher's order.
QStringList SweptTopics()
{
    QStringList topics;
    WindowFixture fixture;
    for (const PlotTopic& topic : PlotTopics()) {
        const QString key = QString::fromLatin1(topic.key);
        if (ChooseTopic(fixture.w(), key) && !fixture.w().sclCoeff[0]->isHidden())
            topics << key;
    }
    return topics;
}

// Counts what reaches the plot area without keeping it, which over a soak
// would be memory of the test's own.
class StrokeCounter : public ui::DrawObserver {
public:
    void Line(const QLineF&, const QLineF&, const QColor&) override { ++strokes; }
    void Circle(const QPointF&, double, const QColor&, bool) override { ++strokes; }
    void Text(const QPointF&, const QString&, const QColor&, bool) override {}
    void Cleared() override {}
    long strokes = 0;
};

bool Sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void hourOfClass();
};

void SoakTest::hourOfClass()
{
    const int steps = EnvironmentNumber("QUILLMARK_SOAK_STEPS", 6000);
    const int topicEvery = EnvironmentNumber("QUILLMARK_SOAK_TOPIC_EVERY", std::max(500, steps / 25));
    const int pictureEvery = EnvironmentNumber("QUILLMARK_SOAK_PICTURE_EVERY", std::max(250, topicEvery * 5 / 8));
    const QStringList topics = SweptTopics();
    QVERIFY2(topics.size() >= 10, qPrintable(topics.join(QLatin1Char(' '))));

    WindowFixture fixture;
    FunctionWindow& w = fixture.w();
    StrokeCounter counter;
    w.picPlot->SetObserver(&counter);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    int topicIndex = 0;
    int direction = 1;
    int pictures = 0;
    std::size_t mostEntries = 0;
    long warmKiB = -1;
    long peakKiB = 0;
    QStringList reached;
    QImage last;
    auto chooseTopic = [&](const QString& topic) {
        QVERIFY(ChooseTopic(w, topic));
        // Clear Before Plot off (the examples turn it on when set up) and
        // Plot On Change on, through their lights.
        if (w.chkClear->Value() == 1)
            QTest::mouseClick(w.picClrLite, Qt::LeftButton);
        if (w.chkPlot->Value() == 0)
            QTest::mouseClick(w.picPlotLite, Qt::LeftButton);
        QCOMPARE(w.chkClear->Value(), 0);
        QCOMPARE(w.chkPlot->Value(), 1);
        // The scroll bar takes the focus as a click on it would; that ends
        // the suppression the menu set.
        w.sclCoeff[0]->setFocus();
        QCoreApplication::processEvents();
        reached << topic;
    };
    chooseTopic(topics[0]);
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= steps; ++step) {
        ui::ScrollBar* bar = w.sclCoeff[0];
        if ((direction > 0 && bar->value() >= bar->maximum()) || (direction < 0 && bar->value() <= bar->minimum()))
            direction = -direction;
        // One arrow step, through the scroll bar's own change path.
        bar->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        // The window shows each step, as an animation's frame would be.
        QCoreApplication::processEvents();
        mostEntries = std::max(mostEntries, w.picPlot->Drawn().Entries());
        if (step % pictureEvery == 0) {
            last = Picture(*w.picPlot);
            ++pictures;
        }
        if (step % topicEvery == 0 && step < steps) {
            topicIndex = (topicIndex + 1) % topics.size();
            chooseTopic(topics[topicIndex]);
        }
        if (step == steps / 5) {
            QCoreApplication::processEvents();
            warmKiB = ResidentKiB();
        }
        if (step % 1000 == 0)
            peakKiB = std::max(peakKiB, ResidentKiB());
    }
    QCoreApplication::processEvents();
    const long endKiB = ResidentKiB();
    peakKiB = std::max(peakKiB, endKiB);
    qInfo(
        "soak: %d steps (%ld strokes) in %.1f s, %d topics reached (%s), %d pictures; display list at most %zu entries "
        "(bound %zu); resident %ld KiB after the warm-up (step %d), %ld KiB at the end, %ld KiB at most",
        steps, counter.strokes, clock.elapsed() / 1000.0, static_cast<int>(reached.size()),
        qPrintable(reached.join(QLatin1Char(' '))), pictures, mostEntries, ui::DisplayList::kMaxEntries, warmKiB,
        steps / 5, endKiB, peakKiB);
    QVERIFY(pictures > 0);
    QVERIFY2(mostEntries <= ui::DisplayList::kMaxEntries, "the display list outgrew its bound");
    if (Sanitized())
        qInfo("soak: resident memory not compared: the address sanitizer holds freed memory back on purpose");
    else
        QVERIFY2(endKiB - warmKiB < 4 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 KiB after the "
                                                                        "warm-up")
                                                             .arg(endKiB - warmKiB)));

    // The last step with Clear Before Plot on draws the picture of the final
    // state alone; a fresh window plotting that state draws the same.
    QTest::mouseClick(w.picClrLite, Qt::LeftButton);
    QCOMPARE(w.chkClear->Value(), 1);
    w.sclCoeff[0]->triggerAction(QAbstractSlider::SliderSingleStepSub);
    last = Picture(*w.picPlot);
    const QStringList texts = CoefficientTexts(w);

    WindowFixture freshFixture;
    FunctionWindow& fresh = freshFixture.w();
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QVERIFY(ChooseTopic(fresh, w.currentTopic));
    TypeAndReplot(fresh, texts);
    QCOMPARE(CoefficientTexts(fresh), texts);
    QCOMPARE(fresh.lblFnResult->Caption(), w.lblFnResult->Caption());
    const QImage expected = Picture(*fresh.picPlot);
    QCOMPARE(last.size(), expected.size());
    QVERIFY2(last == expected,
             qPrintable(QStringLiteral("the last picture of %1 differs from a fresh plot").arg(w.currentTopic)));
    QVERIFY(w.picPlot->Image() == fresh.picPlot->Image());
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
