// The texts that go with a picture, as a value: what the labels and the
// title strip show after each plot, computed from the topic and the slot
// values, with and without a window.
#include "Driver.h"
#include "app/FunctionWindow.h"
#include "app/Topics.h"

#include <QtTest>

namespace {

// U+00B2, the superscript two, as the expected equations hold it.
constexpr QChar kSquared{0xB2};

// Turns each caret into the superscript two, so that "x^/25" reads as x squared over 25. The text
// is taken as Latin-1, and a caret in it cannot stand for anything else.
QString Squared(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('^'), kSquared);
}

} // namespace

class TestPictureTexts : public QObject {
    Q_OBJECT
private slots:
    void madeWithoutWindow_data();
    void madeWithoutWindow();
    void asTheWindowShows_data();
    void asTheWindowShows();
    void followThePictureNotTheTyping();
};

void TestPictureTexts::madeWithoutWindow_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("derived");
    // Half axes 7 and 5 about the centre (1, -2): the root of 49 - 25 is about 4.90, so the
    // eccentricity is 4.90/7 = 0.70 and the foci lie at x = 1 - 4.90 and 1 + 4.90, both on y = -2.
    QTest::newRow("ellipse") << "Ellipse"
                             << "7 5 1 -2" << Squared("(x - 1)^/49 + (y + 2)^/25 = 1")
                             << QStringList{"Eccentricity = 0.70", "Foci = (-3.9, -2.0), (5.9, -2.0)"};
    // A zero first coefficient leaves a straight line, with neither focus nor directrix: their
    // captions stay, with no value after them.
    QTest::newRow("flat parabola") << "Parabola"
                                   << "0 2 1"
                                   << "y = 2x + 1" << QStringList{"Focus =", "Directrix ="};
    QTest::newRow("mirror without focus") << "Mirror"
                                          << "0"
                                          << "f =" << QStringList();
    // The root of 25 - 9 is 4, and 4/5 gives 0.80.
    QTest::newRow("orbit") << "Orbits"
                           << "5 3" << Squared("x^/25 + y^/9 = 1") << QStringList{"Eccentricity = 0.80"};
    QTest::newRow("help text") << "Theory"
                               << "1" << QString() << QStringList();
}

void TestPictureTexts::madeWithoutWindow()
{
    QFETCH(QString, topic);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QStringList, derived);
    model::Session s;
    // With no window to plot, the session is told by hand that the topic chosen is also the one
    // plotted.
    s.topic = s.plotted = topic;
    const QStringList values = text.split(QLatin1Char(' '));
    // Slots the row does not name keep what a new session gives them.
    for (int i = 0; i < values.size(); ++i)
        s.SetSlotText(i, values[i]);
    const model::PictureTexts texts = PictureTextsOf(s);
    QCOMPARE(texts.result, result);
    QCOMPARE(texts.derived, derived);
    // The way through the session and the direct one, from topic and five numbers, must give equal
    // values.
    QCOMPARE(texts, TopicTexts(topic, {s.coefficients[0].value, s.coefficients[1].value, s.coefficients[2].value,
                                       s.coefficients[3].value, s.coefficients[4].value}));
}

void TestPictureTexts::asTheWindowShows_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("typed");
    // Every topic with a picture at its defaults.
    for (const TopicEntry& topic : PlotTopics())
        QTest::newRow(topic.key) << QStringList{topic.Key()} << QStringList();
    QTest::newRow("circle typed") << QStringList{"Circle"} << QStringList{"3", "-1.5", "2"};
    QTest::newRow("hyperbola typed") << QStringList{"Hyperbola"} << QStringList{"4", "3"};
    QTest::newRow("parabola flat") << QStringList{"Parabola"} << QStringList{"0", "1", "2"};
    QTest::newRow("mirror typed") << QStringList{"Mirror"} << QStringList{"0.5"};
    QTest::newRow("converging lines typed") << QStringList{"LinA"} << QStringList{"2", "-1", "3"};
    QTest::newRow("hyperbolae typed") << QStringList{"Hyperbola1"} << QStringList{"2", "7"};
    QTest::newRow("own function typed") << QStringList{"OwnFunction"} << QStringList{"2", "0.5"};
    // In the rows with two keys the second topic is chosen over the first one's picture, so
    // anything wrongly left in the labels, or wrongly cleared, shows up.
    QTest::newRow("help over a conic") << QStringList{"Ellipse", "Theory"} << QStringList();
    QTest::newRow("group title over a line") << QStringList{"LinePS", "Line"} << QStringList();
    QTest::newRow("planet x after an orbit") << QStringList{"Orbits", "Combo1"} << QStringList();
}

void TestPictureTexts::asTheWindowShows()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, typed);
    Driver d;
    for (const QString& key : keys)
        QVERIFY(d.Choose(key));
    // Without typed values the picture is the one that choosing the topic has drawn.
    if (!typed.isEmpty())
        d.TypeAndReplot(typed);
    const model::PictureTexts texts = d.w().PictureTexts();
    QCOMPARE(texts.title, d.Title());
    QCOMPARE(texts.generalForm, d.GeneralForm());
    QCOMPARE(texts.result, d.Result());
    // Spaces around a line do not count in the comparison, but the number of lines and their order
    // do.
    QStringList derived;
    for (const QString& line : texts.derived)
        derived << line.trimmed();
    QCOMPARE(derived, d.TitleStripReadouts());
    // Replotted, the session holds the values plotted.
    QCOMPARE(PictureTextsOf(d.Session()), texts);
}

void TestPictureTexts::followThePictureNotTheTyping()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Circle")));
    const model::PictureTexts plotted = d.w().PictureTexts();
    d.Type(0, QStringLiteral("9"));
    // Not replotted: the picture, and its texts, stay as they were.
    QCOMPARE(d.w().PictureTexts(), plotted);
    QCOMPARE(d.Result(), plotted.result);
    // Shows that the 9 did reach the session; otherwise the texts above would have stayed the same
    // for want of any change.
    QVERIFY(PictureTextsOf(d.Session()).result != plotted.result);
    d.Replot();
    QCOMPARE(d.w().PictureTexts(), PictureTextsOf(d.Session()));
    QCOMPARE(d.w().PictureTexts().result, d.Result());
}

QTEST_MAIN(TestPictureTexts)
#include "test_picture_texts.moc"
