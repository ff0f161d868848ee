// An hour of class: the animation of a coefficient (View, Animate) with Clear
// Before Plot off, so that every step overlays one more curve on the
// picture, for many thousands of steps; the topic and the display size
// (View, Display Size) change every few thousand steps and a picture is
// exported as PNG every few thousand. The display list stays within its
// bound, resident memory after the warm-up grows by less than 4 MiB, and the
// last exported picture equals the export of a fresh plot of the same state.
//
// In the suite it runs a short slice; scripts/soak.sh runs the full length
// (QUILLMARK_SOAK_STEPS=100000).
#include "Driver.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "output/Export.h"
#include "teach/TeachingTools.h"
#include "ui/DisplayList.h"

#include <QtTest>

#include <QTemporaryDir>

#include <fstream>
#include <malloc.h>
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

// Resident memory once the allocator has given back what it holds free: a
// large picture freed (the window back from 300 % to 100 %) may leave the
// heap's top in use by a small block, and whether that happens depends on
// the order of the frees, not on what the program still holds.
long HeldKiB()
{
    malloc_trim(0);
    return ResidentKiB();
}

int EnvironmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Exports the picture as File, Export Picture does (PNG, the plot area with
// its equations) into a file, and reads the file back.
QImage Exported(FunctionWindow& w, const QString& path)
{
    const QByteArray bytes = output::PictureBytes(w, output::Format::Png, output::Choice{});
    if (output::WriteWholeFile(path, bytes))
        return {};
    return QImage(path);
}

// The topics whose first coefficient has a scroll bar to sweep, in the
// dispatcher's order.
QStringList SweptTopics()
{
    QStringList topics;
    Driver user;
    for (const TopicEntry& topic : PlotTopics()) {
        const QString key = QString::fromLatin1(topic.key);
        if (user.Choose(key) && !user.Bar(0)->isHidden())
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
    const std::vector<int>& sizes = display::kMenuSizes;
    // The warm-up ends once every display size has been shown.
    const int warmStep = std::min(steps / 2, std::max(steps / 5, topicEvery * static_cast<int>(sizes.size() + 1)));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("soak.png"));

    Driver user;
    FunctionWindow& w = user.w();
    StrokeCounter counter;
    user.PlotArea()->SetObserver(&counter);
    teach::TeachingTools* tools = teach::TeachingToolsOf(w);
    display::DisplaySize* displaySize = display::Of(w);
    QVERIFY(tools && displaySize);

    int topicIndex = 0;
    int sizeIndex = 0;
    int pictures = 0;
    std::size_t mostEntries = 0;
    long warmKiB = -1;
    int warmPercent = 100;
    long peakKiB = 0;
    QStringList reached;
    QList<int> sizesShown;
    // Each returns false when a step of the way failed.
    auto chooseTopic = [&](const QString& topic) {
        if (!user.Choose(topic))
            return false;
        // Clear Before Plot off (the examples turn it on when set up),
        // through its light.
        if (user.Option(Tick::ClearBeforePlot)->Value() == 1)
            QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
        // View, Animate, the first slot (its entry is named as its name box
        // is): the animation runs. Its frames come from a timer at the
        // display's rate; here the steps are taken one by one instead, as
        // fast as they go.
        if (user.Option(Tick::ClearBeforePlot)->Value() != 0 ||
            !user.Menu({QStringLiteral("View"), QStringLiteral("Animate"), user.Session().coefficients[0].name}) ||
            !user.Session().animation.running || user.Session().animation.slot != 0)
            return false;
        tools->animator.Stop();
        reached << topic;
        return true;
    };
    auto chooseSize = [&](int percent) {
        if (!user.Menu({QStringLiteral("View"), QStringLiteral("Display Size"),
                        QString::number(percent) + QLatin1Char('%')}) ||
            displaySize->AskedPercent() != percent)
            return false;
        if (!sizesShown.contains(percent))
            sizesShown << percent;
        QCoreApplication::processEvents();
        return true;
    };
    QVERIFY(chooseTopic(topics[0]));
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= steps; ++step) {
        tools->animator.StepBy(1);
        // The window shows each step, as it shows each frame.
        QCoreApplication::processEvents();
        mostEntries = std::max(mostEntries, user.PlotArea()->Drawn().Entries());
        if (step % pictureEvery == 0) {
            QVERIFY(!Exported(w, file).isNull());
            ++pictures;
        }
        if (step % topicEvery == 0 && step < steps) {
            topicIndex = (topicIndex + 1) % topics.size();
            sizeIndex = (sizeIndex + 1) % static_cast<int>(sizes.size());
            QVERIFY2(chooseSize(sizes[static_cast<std::size_t>(sizeIndex)]), "a display size could not be chosen");
            QVERIFY2(chooseTopic(topics[topicIndex]), qPrintable(topics[topicIndex]));
        }
        if (step == warmStep) {
            QCoreApplication::processEvents();
            warmKiB = HeldKiB();
            warmPercent = displaySize->AskedPercent();
        }
        if (step % 1000 == 0)
            peakKiB = std::max(peakKiB, ResidentKiB());
    }
    // Memory is compared at the display size of the warm-up's end.
    QVERIFY(chooseSize(warmPercent));
    const long endKiB = HeldKiB();
    peakKiB = std::max(peakKiB, endKiB);
    QStringList shown;
    for (int percent : sizesShown)
        shown << QString::number(percent) + QLatin1Char('%');
    qInfo("soak: %d animation steps (%ld strokes) in %.1f s, %d topics reached (%s), display sizes %s, %d pictures "
          "exported; display list at most %zu entries (bound %zu); resident %ld KiB after the warm-up (step %d, "
          "at %d%%), %ld KiB at the end at that size, %ld KiB at most",
          steps, counter.strokes, clock.elapsed() / 1000.0, static_cast<int>(reached.size()),
          qPrintable(reached.join(QLatin1Char(' '))), qPrintable(shown.join(QLatin1Char(' '))), pictures, mostEntries,
          ui::DisplayList::kMaxEntries, warmKiB, warmStep, warmPercent, endKiB, peakKiB);
    QVERIFY(pictures > 0);
    QVERIFY2(mostEntries <= ui::DisplayList::kMaxEntries, "the display list outgrew its bound");
    if (Sanitized())
        qInfo("soak: resident memory not compared: the address sanitizer holds freed memory back on purpose");
    else
        QVERIFY2(endKiB - warmKiB < 4 * 1024,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB after the warm-up").arg(endKiB - warmKiB)));

    // The last step with Clear Before Plot on draws the picture of the final
    // state alone; a fresh window at the same display size plotting that
    // state exports the same picture.
    QTest::mouseClick(user.Light(Tick::ClearBeforePlot), Qt::LeftButton);
    QCOMPARE(user.Option(Tick::ClearBeforePlot)->Value(), 1);
    tools->animator.StepBy(1);
    const QImage last = Exported(w, file);
    const model::Session state = user.Session();
    QStringList texts;
    QStringList typed; // into the slots in use, the only boxes a user reaches
    for (const model::Slot& slot : state.coefficients) {
        texts << slot.text;
        if (slot.inUse)
            typed << slot.text;
    }

    Driver fresh;
    QVERIFY(fresh.Menu({QStringLiteral("View"), QStringLiteral("Display Size"),
                        QString::number(displaySize->AskedPercent()) + QLatin1Char('%')}));
    QVERIFY(fresh.Choose(state.topic));
    fresh.TypeAndReplot(typed);
    QStringList freshTexts;
    for (const model::Slot& slot : fresh.Session().coefficients)
        freshTexts << slot.text;
    QCOMPARE(freshTexts, texts);
    QCOMPARE(fresh.Result(), user.Result());
    const QImage expected = Exported(fresh.w(), folder.filePath(QStringLiteral("fresh.png")));
    QVERIFY(!last.isNull() && !expected.isNull());
    QCOMPARE(last.size(), expected.size());
    QVERIFY2(last == expected,
             qPrintable(QStringLiteral("the last picture of %1 differs from a fresh plot").arg(state.topic)));
    QVERIFY(user.PlotArea()->Image() == fresh.PlotArea()->Image());
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
