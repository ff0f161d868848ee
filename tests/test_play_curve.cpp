// View > Play Curve as a user meets it: chosen through the menu's popup and
// by its key, on a machine with no audio output, where it says so (shown
// over the plot area and told the screen reader) and the rest of the
// window goes on as before; and for a picture with no curve to play.
#include "Driver.h"
#include "sound/PlayCurve.h"
#include "ui/Access.h"

#include <QMediaDevices>
#include <QAudioDevice>
#include <QLabel>

namespace {

// Every message told the screen reader by the window's announcers.
QStringList Announced(FunctionWindow& w)
{
    QStringList said;
    for (const ui::Announcer* a : w.findChildren<ui::Announcer*>())
        if (!a->LastMessage().isEmpty())
            said << a->LastMessage();
    return said;
}

// The texts the window shows in labels of its own, over the picture.
QStringList Shown(FunctionWindow& w)
{
    QStringList shown;
    for (const QLabel* label : w.findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    return shown;
}

} // namespace

class PlayCurveTest : public QObject {
    Q_OBJECT
private slots:
    void toldWhenNoOutput_data();
    void toldWhenNoOutput();
};

void PlayCurveTest::toldWhenNoOutput_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("percent"); // the display size
    QTest::newRow("sine, menu") << "Sine" << false << sound::CurvePlayer::kNoOutput << 100;
    QTest::newRow("tangent, key") << "Tangent" << true << sound::CurvePlayer::kNoOutput << 100;
    QTest::newRow("an example, menu") << "Globe" << false << sound::CurvePlayer::kNoCurve << 100;
    QTest::newRow("an example, key") << "Orbits" << true << sound::CurvePlayer::kNoCurve << 100;
    QTest::newRow("an example at 200%, key") << "Globe" << true << sound::CurvePlayer::kNoCurve << 200;
}

void PlayCurveTest::toldWhenNoOutput()
{
    QFETCH(QString, topic);
    QFETCH(bool, byKey);
    QFETCH(QString, told);
    QFETCH(int, percent);
    if (told == QLatin1String(sound::CurvePlayer::kNoOutput) && !QMediaDevices::defaultAudioOutput().isNull())
        QSKIP("this machine has an audio output: the curve would be played, not refused");
    Driver d;
    QVERIFY(d.Choose(topic));
    if (percent != 100)
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Display Size"), QStringLiteral("%1%").arg(percent)}));
    const QString title = d.Title();
    const QStringList before = Announced(d.w());
    QVERIFY(!before.contains(told));
    QVERIFY(!Shown(d.w()).contains(told));
    if (byKey)
        QTest::keyClick(d.w().windowHandle(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QVERIFY(d.Menu({"View", "Play Curve"}));
    QTRY_VERIFY(Announced(d.w()).contains(told));
    QVERIFY(Shown(d.w()).contains(told));
    // Its text at the window's display size.
    for (const QLabel* label : d.w().findChildren<QLabel*>())
        if (label->text() == told)
            QCOMPARE(QFontInfo(label->font()).pointSizeF(), QFontInfo(QApplication::font()).pointSizeF() * percent / 100);
    // The window is as it was, and goes on: another topic chosen.
    QCOMPARE(d.Title(), title);
    QVERIFY(d.Choose("Cosine"));
    QVERIFY(d.Title() != title);
    // The message goes after a few seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!Shown(d.w()).contains(told), 6000);
}

QTEST_MAIN(PlayCurveTest)
#include "test_play_curve.moc"
