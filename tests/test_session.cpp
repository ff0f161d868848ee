#include "TestSupport.h"
#include "TopicPaths.h"
#include "model/Session.h"

#include <QJsonDocument>
#include <QtTest>

using model::Session;

namespace {

// A session as a lesson might hold it, made without any window.
Session LessonStep()
{
    Session s;
    s.topic = QStringLiteral("Ellipse");
    s.SetSlotText(0, QStringLiteral("4"));
    s.SetSlotText(1, QStringLiteral("2.5 cm"));
    s.coefficients[0].inUse = s.coefficients[1].inUse = true;
    s.coefficients[0].position = 40;
    s.zoom = 2.0;
    s.plotOnChange = true;
    s.displayPercent = 150.0;
    s.traceOn = true;
    s.animation = {true, 1, 2.5};
    s.theoryLine = 3;
    s.lastSlotMoved = 1;
    return s;
}

QImage Picture(FunctionWindow& w)
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    return w.Client()->grab().toImage();
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void slotTextReadsAsItsNumber_data();
    void slotTextReadsAsItsNumber();
    void writtenAndReadBack();
    void copiesCompare();
    void readerNamesTheWrongField_data();
    void readerNamesTheWrongField();
    void shownSessionGivesTheSamePicture_data();
    void shownSessionGivesTheSamePicture();
    void shownSessionTracesAndAnimates();
};

void TestSession::slotTextReadsAsItsNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "5" << 5.0;
    QTest::newRow("number then words") << "2.5 cm" << 2.5;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("exponent") << "-1e3" << -1000.0;
    QTest::newRow("too large") << "1e999" << 0.0;
}

void TestSession::slotTextReadsAsItsNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    Session s;
    s.SetSlotText(2, text);
    QCOMPARE(s.coefficients[2].text, text);
    QCOMPARE(s.coefficients[2].value, value);
    s.SetSlotText(7, text); // no such slot: nothing happens
    QCOMPARE(s, [&] {
        Session t;
        t.SetSlotText(2, text);
        return t;
    }());
}

void TestSession::writtenAndReadBack()
{
    const Session s = LessonStep();
    // Through the bytes of a file, as a lesson keeps it.
    const QByteArray bytes = QJsonDocument(model::WriteSession(s)).toJson();
    const model::SessionReading reading = model::ReadSession(QJsonDocument::fromJson(bytes).object());
    QVERIFY2(reading.session, qPrintable(reading.Message()));
    QCOMPARE(*reading.session, s);
    // A file that names only some fields gives the defaults for the rest.
    const model::SessionReading brief = model::ReadSession(QJsonObject{{QStringLiteral("topic"), "Sine"}});
    QVERIFY(brief.session);
    Session expected;
    expected.topic = QStringLiteral("Sine");
    QCOMPARE(*brief.session, expected);
}

void TestSession::copiesCompare()
{
    const Session s = LessonStep();
    Session copy = s;
    QCOMPARE(copy, s);
    copy.SetSlotText(1, QStringLiteral("2.5"));
    QVERIFY(copy != s); // the same number, another text
    copy = s;
    copy.animation.sweepSeconds = 5.0;
    QVERIFY(copy != s);
}

void TestSession::readerNamesTheWrongField_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("field");
    QTest::newRow("topic a number") << R"({"topic": 3})" << "topic";
    QTest::newRow("unknown topic") << R"({"topic": "Spiral"})" << "topic";
    QTest::newRow("long topic") << QStringLiteral(R"({"topic": "%1"})").arg(QString(65, 'x')) << "topic";
    QTest::newRow("zoom between factors") << R"({"zoom": 3})" << "zoom";
    QTest::newRow("zoom beyond") << R"({"zoom": 8})" << "zoom";
    QTest::newRow("zoom a text") << R"({"zoom": "2"})" << "zoom";
    QTest::newRow("option a number") << R"({"clearBeforePlot": 1})" << "clearBeforePlot";
    QTest::newRow("display too small") << R"({"displayPercent": 20})" << "displayPercent";
    QTest::newRow("slots not a list") << R"({"slots": {}})" << "slots";
    QTest::newRow("six slots") << R"({"slots": [{},{},{},{},{},{}]})" << "slots";
    QTest::newRow("slot not an object") << R"({"slots": [{}, 4]})" << "slots[1]";
    QTest::newRow("slot value not its text") << R"({"slots": [{"text": "4", "value": 5}]})" << "slots[0].value";
    QTest::newRow("slot text a number") << R"({"slots": [{}, {}, {"text": 4}]})" << "slots[2].text";
    QTest::newRow("slot position a fraction") << R"({"slots": [{"position": 1.5}]})" << "slots[0].position";
    QTest::newRow("slot unknown field") << R"({"slots": [{"colour": "red"}]})" << "slots[0].colour";
    QTest::newRow("slot text too long")
        << QStringLiteral(R"({"slots": [{"text": "%1"}]})").arg(QString(model::kLongestSlotText + 1, '1'))
        << "slots[0].text";
    QTest::newRow("animation slot beyond") << R"({"animation": {"slot": 5}})" << "animation.slot";
    QTest::newRow("animation runs nowhere") << R"({"animation": {"running": true}})" << "animation.slot";
    QTest::newRow("sweep too fast") << R"({"animation": {"sweepSeconds": 0.5}})" << "animation.sweepSeconds";
    QTest::newRow("theory line negative") << R"({"theoryLine": -1})" << "theoryLine";
    QTest::newRow("last slot beyond") << R"({"lastSlotMoved": 5})" << "lastSlotMoved";
    QTest::newRow("unknown field") << R"({"topic": "Sine", "colour": 1})" << "colour";
}

void TestSession::readerNamesTheWrongField()
{
    QFETCH(QString, json);
    QFETCH(QString, field);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const auto known = [](const QString& topic) { return topic == QLatin1String("Sine"); };
    const model::SessionReading reading = model::ReadSession(object, known);
    QVERIFY(!reading.session);
    QCOMPARE(reading.field, field);
    QVERIFY(!reading.problem.isEmpty());
    QVERIFY(reading.Message().startsWith(field + QStringLiteral(": ")));
}

void TestSession::shownSessionGivesTheSamePicture_data()
{
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("zoomOuts");
    QTest::addColumn<int>("theoryDowns");
    QTest::addColumn<bool>("plotOnChange");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<QStringList>("then"); // menus chosen last
    QTest::newRow("sine typed, zoomed in") << QStringList{"Function", "Trigonometric", "Sine"} << QStringList{"3", "2"}
                                           << 1 << 0 << 0 << false << 3 << QStringList{};
    QTest::newRow("ellipse, text after the number, zoomed out")
        << QStringList{"Function", "Conic", "Ellipse"} << QStringList{"4", "2.5abc"} << 0 << 1 << 0 << true << 4 << QStringList{};
    QTest::newRow("line segment") << QStringList{"Function", "Line", "Line Segment"} << QStringList{"-3", "1", "4"}
                                  << 0 << 0 << 0 << false << 4 << QStringList{};
    QTest::newRow("polynomial at a quarter") << QStringList{"Function", "Polynomial"} << QStringList{"0", "1", "-2"}
                                             << 2 << 0 << 0 << false << 5 << QStringList{};
    QTest::newRow("orbits, hyperbolic figure") << QStringList{"Examples", "Orbits"} << QStringList{} << 0 << 0 << 3
                                               << false << 2 << QStringList{};
    QTest::newRow("planet x") << QStringList{"Examples", "Planet X"} << QStringList{} << 0 << 0 << 0 << false << 0 << QStringList{};
    QTest::newRow("help text over a cosine") << QStringList{"Function", "Trigonometric", "Cosine"} << QStringList{"2"}
                                             << 0 << 0 << 0 << false << 3 << QStringList{"Help", "Replot"};
    QTest::newRow("theory scrolled on a help topic") << QStringList{"Help", "Replot"} << QStringList{} << 0 << 0 << 1
                                                     << false << 0 << QStringList{};
}

void TestSession::shownSessionGivesTheSamePicture()
{
    QFETCH(QStringList, menus);
    QFETCH(QStringList, typed);
    QFETCH(int, zoomIns);
    QFETCH(int, zoomOuts);
    QFETCH(int, theoryDowns);
    QFETCH(bool, plotOnChange);
    QFETCH(int, inUse);
    QFETCH(QStringList, then);

    FunctionWindow user;
    ShowAndActivate(user);
    QVERIFY(ClickMenuPath(user, menus));
    for (int i = 0; i < typed.size(); ++i) {
        QTest::mouseClick(user.txtCoeff[i], Qt::LeftButton);
        QTest::keyClick(user.txtCoeff[i], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(user.txtCoeff[i], typed[i]);
    }
    if (!typed.isEmpty())
        PressReplot(user);
    for (int step = 0; step < zoomIns; ++step)
        QVERIFY(ClickMenuPath(user, {"View", "Zoom In"}));
    for (int step = 0; step < zoomOuts; ++step)
        QVERIFY(ClickMenuPath(user, {"View", "Zoom Out"}));
    for (int step = 0; step < theoryDowns; ++step)
        QTest::keyClick(user.sclTheory, Qt::Key_Down);
    if (plotOnChange)
        QTest::mouseClick(user.chkPlot, Qt::LeftButton, {}, QPoint(30, 8));
    if (!then.isEmpty())
        QVERIFY(ClickMenuPath(user, then));
    const Session session = user.CurrentSession();
    QCOMPARE(session.plotted.isEmpty(), menus.first() != QLatin1String("Function") && !menus.contains("Orbits"));
    for (int i = 0; i < model::kSlots; ++i)
    {
        QCOMPARE(session.coefficients[i].inUse, i < inUse);
        QCOMPARE(session.coefficients[i].name.isEmpty(), i >= inUse);
    }
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(session.coefficients[i].text, typed[i]);
    QCOMPARE(session.plotOnChange, plotOnChange);

    FunctionWindow shown;
    ShowAndActivate(shown);
    shown.ShowSession(session);
    QCOMPARE(Picture(shown), Picture(user));
    QCOMPARE(shown.CurrentSession(), session);
}

void TestSession::shownSessionTracesAndAnimates()
{
    Session s;
    s.topic = QStringLiteral("Sine");
    s.traceOn = true;
    s.animation = {true, 1, 2.5};
    FunctionWindow w;
    ShowAndActivate(w);
    w.ShowSession(s);
    const Session now = w.CurrentSession();
    QCOMPARE(now.topic, s.topic);
    QCOMPARE(now.traceOn, true);
    QCOMPARE(now.animation, s.animation);
    // The animation moves the second slot's scroll bar.
    const int start = now.coefficients[1].position;
    QTRY_VERIFY(w.CurrentSession().coefficients[1].position != start);

    s.animation.running = false;
    s.traceOn = false;
    w.ShowSession(s);
    QCOMPARE(w.CurrentSession().traceOn, false);
    QCOMPARE(w.CurrentSession().animation.running, false);
}

QTEST_MAIN(TestSession)
#include "test_session.moc"
