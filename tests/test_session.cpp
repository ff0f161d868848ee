/*
 * Checks that the state of a function window can be held as a Session, written as JSON, read back
 * and shown again without loss. Some tests use the model alone: slot texts read as numbers,
 * comparison, the way through a file's bytes, and the field named when an object is refused. The
 * others need windows. Most of these work one window as a user would, take its Session, show that
 * in a second window and compare both the pictures and the sessions; one shows a Session made by
 * hand to see tracing and animation start and stop.
 */
#include "Driver.h"
#include "model/Session.h"

#include <QJsonDocument>
#include <QtTest>

using model::Session;

namespace {

// A session as a lesson might hold it, made without any window.
Session LessonStep()
{
    // The reader fills absent fields with defaults, so a sample left at its defaults could not
    // reveal a field dropped on the way. That is why so many are set here; a new field of Session
    // should be given a value here too.
    Session s;
    s.topic = QStringLiteral("Ellipse");
    s.SetSlotText(0, QStringLiteral("4"));
    // The unit belongs to the text. The slot's value is the leading 2.5, while the text is kept
    // whole.
    s.SetSlotText(1, QStringLiteral("2.5 cm"));
    s.coefficients[0].inUse = s.coefficients[1].inUse = true;
    s.coefficients[0].position = 40;
    s.zoom = 2.0;
    s.plotOnChange = true;
    s.displayPercent = 150.0;
    s.traceOn = true;
    // Running, on the slot with index 1, with a sweep of 2.5 seconds.
    s.animation = {true, 1, 2.5};
    s.theoryLine = 3;
    s.lastSlotMoved = 1;
    // Each kept curve has its topic and its slot texts. The two lists differ in length, three
    // texts and one, so the reader cannot assume a fixed number.
    s.kept = {{QStringLiteral("Sine"), {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}},
              {QStringLiteral("Cosine"), {QStringLiteral("-1.5 cm")}}};
    // The minus sign and the raised 2 are outside ASCII, so the round trip also tests the text's
    // encoding in the file.
    s.function = QStringLiteral("a/(x − b)² + c");
    s.degrees = true;
    return s;
}

} // namespace

// Tests of the model come first, then those that open windows. Slots ending in _data hold the rows
// for the test of the same name.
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
    void shownSessionKeepsTheTypedFunction_data();
    void shownSessionKeepsTheTypedFunction();
};

// A slot's value is the number its text begins with. Text with no number gives 0, and so does
// 1e999, which is beyond the range of a double and must not become infinity.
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
    // The expected session is built afresh with slot 2 alone set, so this shows that the call for
    // slot 7 changed no field at all, not just that slot 2 survived.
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
    // The session is optional and is there only when reading succeeded; otherwise the message says
    // which field was refused.
    QVERIFY2(reading.session, qPrintable(reading.Message()));
    QCOMPARE(*reading.session, s);
    // A file that names only some fields gives the defaults for the rest.
    const model::SessionReading brief = model::ReadSession(QJsonObject{{QStringLiteral("topic"), "Sine"}});
    // An absent field is not an error, unlike an unknown or a wrong one.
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
    // Made equal again first. The slot text changed above would otherwise make the sessions differ
    // whatever the sweep was.
    copy = s;
    copy.animation.sweepSeconds = 5.0;
    QVERIFY(copy != s);
}

// Each row is an object with one thing wrong and the path by which the reader must name it. List
// entries count from 0, so the second slot is slots[1], and a field inside one follows a dot, as
// in slots[0].value.
void TestSession::readerNamesTheWrongField_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("field");
    QTest::newRow("topic a number") << R"({"topic": 3})" << "topic";
    QTest::newRow("unknown topic") << R"({"topic": "Spiral"})" << "topic";
    QTest::newRow("long topic") << QStringLiteral(R"({"topic": "%1"})").arg(QString(65, 'x')) << "topic";
    // Being within the range is not enough: 3 is refused although it lies between values such as
    // 2, which is accepted elsewhere, and the refused 8.
    QTest::newRow("zoom between factors") << R"({"zoom": 3})" << "zoom";
    QTest::newRow("zoom beyond") << R"({"zoom": 8})" << "zoom";
    QTest::newRow("zoom a text") << R"({"zoom": "2"})" << "zoom";
    QTest::newRow("option a number") << R"({"clearBeforePlot": 1})" << "clearBeforePlot";
    QTest::newRow("display too small") << R"({"displayPercent": 20})" << "displayPercent";
    QTest::newRow("slots not a list") << R"({"slots": {}})" << "slots";
    // A list that is too long is blamed as a whole, with no index, while a bad entry in a list is
    // named by its own.
    QTest::newRow("six slots") << R"({"slots": [{},{},{},{},{},{}]})" << "slots";
    QTest::newRow("slot not an object") << R"({"slots": [{}, 4]})" << "slots[1]";
    // The value is derived from the text, so an object giving both must have them agree. Text 4
    // reads as 4, not 5, and it is the value that gets the blame.
    QTest::newRow("slot value not its text") << R"({"slots": [{"text": "4", "value": 5}]})" << "slots[0].value";
    QTest::newRow("slot text a number") << R"({"slots": [{}, {}, {"text": 4}]})" << "slots[2].text";
    QTest::newRow("slot position a fraction") << R"({"slots": [{"position": 1.5}]})" << "slots[0].position";
    QTest::newRow("slot unknown field") << R"({"slots": [{"colour": "red"}]})" << "slots[0].colour";
    // One character over the limit, built from the constant so that the row follows if the limit
    // changes.
    QTest::newRow("slot text too long")
        << QStringLiteral(R"({"slots": [{"text": "%1"}]})").arg(QString(model::kLongestSlotText + 1, '1'))
        << "slots[0].text";
    QTest::newRow("animation slot beyond") << R"({"animation": {"slot": 5}})" << "animation.slot";
    // Running is well formed here, but no slot is given for the animation to move, so the slot is
    // the field named.
    QTest::newRow("animation runs nowhere") << R"({"animation": {"running": true}})" << "animation.slot";
    QTest::newRow("sweep too fast") << R"({"animation": {"sweepSeconds": 0.5}})" << "animation.sweepSeconds";
    QTest::newRow("theory line negative") << R"({"theoryLine": -1})" << "theoryLine";
    QTest::newRow("last slot beyond") << R"({"lastSlotMoved": 5})" << "lastSlotMoved";
    QTest::newRow("function a number") << R"({"function": 2})" << "function";
    // The function has to parse as well as be a string: this one never closes its bracket.
    QTest::newRow("function half read") << R"({"function": "sin(2x"})" << "function";
    QTest::newRow("function empty") << R"({"function": ""})" << "function";
    QTest::newRow("function too long") << QStringLiteral(R"({"function": "%1"})").arg(QString(1001, 'x')) << "function";
    QTest::newRow("degrees a text") << R"({"degrees": "on"})" << "degrees";
    // The valid topic beside it does not save the object. Unknown names are refused, so a misspelt
    // field is reported and not silently replaced by its default.
    QTest::newRow("unknown field") << R"({"topic": "Sine", "colour": 1})" << "colour";
    QTest::newRow("kept not a list") << R"({"kept": {}})" << "kept";
    QTest::newRow("seven kept") << R"({"kept": [{"topic": "Sine"},{"topic": "Sine"},{"topic": "Sine"},)"
                                   R"({"topic": "Sine"},{"topic": "Sine"},{"topic": "Sine"},{"topic": "Sine"}]})"
                                << "kept";
    QTest::newRow("kept curve a text") << R"({"kept": [{"topic": "Sine"}, "Sine"]})" << "kept[1]";
    QTest::newRow("kept curve without topic") << R"({"kept": [{"texts": ["1"]}]})" << "kept[0].topic";
    QTest::newRow("kept curve of no topic") << R"({"kept": [{"topic": "Spiral"}]})" << "kept[0].topic";
    QTest::newRow("kept texts not a list") << R"({"kept": [{"topic": "Sine", "texts": "1"}]})" << "kept[0].texts";
    QTest::newRow("kept six texts") << R"({"kept": [{"topic": "Sine", "texts": ["1","1","1","1","1","1"]}]})"
                                    << "kept[0].texts";
    QTest::newRow("kept text a number") << R"({"kept": [{"topic": "Sine", "texts": ["1", 2]}]})"
                                        << "kept[0].texts[1]";
    QTest::newRow("kept text too long")
        << QStringLiteral(R"({"kept": [{"topic": "Sine", "texts": ["%1"]}]})").arg(QString(model::kLongestSlotText + 1, '1'))
        << "kept[0].texts[0]";
    QTest::newRow("kept unknown field") << R"({"kept": [{"topic": "Sine", "colour": "red"}]})" << "kept[0].colour";
    // A function stored with a kept curve is held to the same rules as the session's own, but is
    // named by its place in the list.
    QTest::newRow("kept function half read")
        << R"({"kept": [{"topic": "OwnFunction", "texts": ["1"], "function": "a sin(x"}]})" << "kept[0].function";
    QTest::newRow("kept function empty") << R"({"kept": [{"topic": "OwnFunction", "function": ""}]})"
                                         << "kept[0].function";
    QTest::newRow("kept degrees a text")
        << R"({"kept": [{"topic": "OwnFunction", "function": "a x", "degrees": "on"}]})" << "kept[0].degrees";
}

void TestSession::readerNamesTheWrongField()
{
    QFETCH(QString, json);
    QFETCH(QString, field);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    // A slip in a row's JSON would leave an empty object, with no wrong field in it to name.
    // Checking the parse first puts the failure on the row and not on the reader.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The caller decides which topics exist. With these two, Spiral is refused both as the
    // session's topic and as a kept curve's.
    const auto known = [](const QString& topic) {
        return topic == QLatin1String("Sine") || topic == QLatin1String("OwnFunction");
    };
    const model::SessionReading reading = model::ReadSession(object, known);
    // One bad field refuses the whole session; nothing half read is handed over.
    QVERIFY(!reading.session);
    QCOMPARE(reading.field, field);
    QVERIFY(!reading.problem.isEmpty());
    // The message leads with the path, for instance "slots[1]: " and then the problem.
    QVERIFY(reading.Message().startsWith(field + QStringLiteral(": ")));
}

// The column inUse counts the slots in use from the first on, and may exceed the texts typed: the
// sine types two and uses three. An empty plotted means the plot area shows no topic's curve.
void TestSession::shownSessionGivesTheSamePicture_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("theoryDowns");
    QTest::addColumn<bool>("plotOnChange");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<QString>("then");    // a topic chosen last
    QTest::addColumn<QString>("plotted"); // what the plot area then shows
    QTest::newRow("sine typed, zoomed in") << "Sine" << QStringList{"3", "2"} << 0.5 << 0 << false << 3 << "" << "Sine";
    QTest::newRow("ellipse, text after the number, zoomed out")
        << "Ellipse" << QStringList{"4", "2.5abc"} << 2.0 << 0 << true << 4 << "" << "Ellipse";
    QTest::newRow("line segment") << "LineSegment" << QStringList{"-3", "1", "4"} << 1.0 << 0 << false << 4 << ""
                                  << "LineSegment";
    QTest::newRow("polynomial at a quarter") << "Polynomial" << QStringList{"0", "1", "-2"} << 0.25 << 0 << false << 5
                                             << "" << "Polynomial";
    QTest::newRow("orbits, hyperbolic figure") << "Orbits1" << QStringList{} << 1.0 << 1 << false << 2 << ""
                                               << "Orbits1";
    QTest::newRow("planet x") << "Combo1" << QStringList{} << 1.0 << 0 << false << 0 << "" << "";
    // Choosing a help topic last changes the session's topic to Replot but leaves the cosine
    // plotted and its three slots in use. Topic and plotted must therefore be kept apart.
    QTest::newRow("help text over a cosine") << "Cosine" << QStringList{"2"} << 1.0 << 0 << false << 3 << "Replot"
                                             << "Cosine";
    QTest::newRow("theory scrolled on a help topic") << "Replot" << QStringList{} << 1.0 << 1 << false << 0 << ""
                                                     << "";
}

void TestSession::shownSessionGivesTheSamePicture()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    QFETCH(int, theoryDowns);
    QFETCH(bool, plotOnChange);
    QFETCH(int, inUse);
    QFETCH(QString, then);
    QFETCH(QString, plotted);

    Driver user;
    QVERIFY(user.Choose(topic));
    if (!typed.isEmpty())
        user.TypeAndReplot(typed);
    QVERIFY(user.ZoomTo(zoom));
    user.ScrollTheory(theoryDowns);
    user.PlotOnChange(plotOnChange);
    if (!then.isEmpty())
        QVERIFY(user.Choose(then));
    const Session session = user.Session();
    QCOMPARE(session.topic, then.isEmpty() ? topic : then);
    QCOMPARE(session.plotted, plotted);
    // Slots in use are filled from the front without gaps, and exactly those have a name. With
    // inUse 3, slots 0 to 2 are named and the rest are neither named nor in use.
    for (int i = 0; i < model::kSlots; ++i) {
        QCOMPARE(session.coefficients[i].inUse, i < inUse);
        QCOMPARE(session.coefficients[i].name.isEmpty(), i >= inUse);
    }
    // The text must come back as typed: 2.5abc stays so and is not cut down to its number.
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(session.coefficients[i].text, typed[i]);
    QCOMPARE(session.plotOnChange, plotOnChange);

    // A second window that has been through none of the user's steps, so what it shows comes from
    // the session alone.
    Driver shown;
    shown.w().ShowSession(session);
    QCOMPARE(shown.Picture(), user.Picture());
    // The picture cannot show everything, so the session is taken back from the second window as
    // well and must equal the one it was given.
    QCOMPARE(shown.Session(), session);
}

// Apart from the picture tests because a running animation keeps changing the window, so two
// pictures need not match.
void TestSession::shownSessionTracesAndAnimates()
{
    Session s;
    s.topic = QStringLiteral("Sine");
    s.traceOn = true;
    s.animation = {true, 1, 2.5};
    Driver driver;
    FunctionWindow& w = driver.w();
    w.ShowSession(s);
    const Session now = driver.Session();
    QCOMPARE(now.topic, s.topic);
    QCOMPARE(now.traceOn, true);
    // Compares running, slot and sweep together.
    QCOMPARE(now.animation, s.animation);
    // The animation moves the second slot's scroll bar.
    const int start = now.coefficients[1].position;
    // The bar moves only as the event loop runs, so this polls until the position differs from the
    // start and fails if it never does within the macro's time limit.
    QTRY_VERIFY(driver.Session().coefficients[1].position != start);

    // Showing a session must also switch off what the window has on. The same window is used
    // again, since a new one could be still without being stopped.
    s.animation.running = false;
    s.traceOn = false;
    w.ShowSession(s);
    QCOMPARE(driver.Session().traceOn, false);
    QCOMPARE(driver.Session().animation.running, false);
}

// The last row leaves the typed function for a catalogue topic, so the session has to carry a
// function that is not the one on show.
void TestSession::shownSessionKeepsTheTypedFunction_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("then"); // a topic chosen last
    QTest::newRow("no parameters") << "x^2 sin x" << false << QStringList{} << "";
    QTest::newRow("three parameters") << "a/(x - b) + c" << false << QStringList{"2", "-1.5", "0.5"} << "";
    QTest::newRow("in degrees") << "a sin(b x)" << true << QStringList{"3", "2"} << "";
    QTest::newRow("kept under a catalogue topic") << "k x^3 - x" << false << QStringList{"0.5"} << "Sine";
}

void TestSession::shownSessionKeepsTheTypedFunction()
{
    QFETCH(QString, function);
    QFETCH(bool, degrees);
    QFETCH(QStringList, typed);
    QFETCH(QString, then);

    Driver user;
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    user.Degrees(degrees);
    user.TypeFunction(function);
    user.TypeAndReplot(typed);
    if (!then.isEmpty())
        QVERIFY(user.Choose(then));
    const Session session = user.Session();
    // Kept as it was typed, spaces included, not rewritten from its parsed form.
    QCOMPARE(session.function, function);
    QCOMPARE(session.degrees, degrees);

    Driver shown;
    shown.w().ShowSession(session);
    QCOMPARE(shown.Picture(), user.Picture());
    QCOMPARE(shown.Session(), session);
    // Back to the typed function, both show it alike.
    QVERIFY(user.Choose(QStringLiteral("OwnFunction")));
    // In the row that ends on Sine the pictures compared above show only the sine. Choosing the
    // typed function again in both windows shows that the second one got the function, its degrees
    // and its slots too.
    QVERIFY(shown.Choose(QStringLiteral("OwnFunction")));
    QCOMPARE(shown.Result(), user.Result());
    QCOMPARE(shown.Picture(), user.Picture());
}

// Supplies main with an application object, which has to exist before a test can open a window.
QTEST_MAIN(TestSession)
#include "test_session.moc"
