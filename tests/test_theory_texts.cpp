// Layout of the theory texts. The theory box scrolls by whole lines and the
// Orbits figure switches at a fixed line, so line counts, paragraph breaks
// and the place of every bold letter are behaviour, not typography.
#include "theory/TheoryTexts.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <vector>

namespace {

// Counted in QString characters over the whole line, indent included.
constexpr qsizetype kMaxLineLength = 107;
// Applies to lines inside a paragraph; the last line of a paragraph may be shorter.
constexpr qsizetype kMinFullLineLength = 90;
const QChar kSuperscriptTwo(0x00B2);

// Line number -> the text of that line's bold run.
using BoldLetters = QMap<int, QString>;

// What the topic table fixes for one key. Line numbers count from 1.
struct Expected {
    // Serves both as the lookup key and as the name of the test row.
    const char* key;
    int lineCount;
    QList<int> paragraphStarts;
    // A line has at most one bold run, so the line number is enough as map key.
    BoldLetters boldLetters;
    // Lines that contain the sign at least once; on every other non-empty line it must be absent.
    QList<int> superscriptTwoLines;
    QList<int> emptyLines;
};

const std::vector<Expected>& ExpectedTexts()
{
    static const std::vector<Expected> table = {
        {"Sinusoid", 13, {1, 5, 8, 12}, {}, {}, {}},
        {"Sine", 11, {1, 8}, {}, {}, {}},
        {"Cosine", 10, {1}, {}, {}, {}},
        {"Tangent", 11, {1, 10}, {{3, "a "}, {5, "a "}, {6, "b "}}, {}, {}},
        {"Cosecant", 12, {1, 9}, {{3, "a "}, {5, "b "}}, {}, {}},
        {"Secant", 12, {1, 9}, {{3, "a "}, {5, "b "}}, {}, {}},
        {"Cotangent", 11, {1, 10}, {{3, "a "}, {5, "a "}, {6, "b "}}, {}, {}},
        {"Conic", 13, {1, 5, 12}, {}, {}, {}},
        {"Circle", 13, {1, 10, 12}, {}, {}, {}},
        {"Ellipse", 17, {1, 5, 7, 9, 15}, {}, {1, 4, 14}, {}},
        {"Parabola", 22, {1, 6, 8, 10, 19, 20}, {}, {}, {}},
        {"Hyperbola", 16, {1, 6, 8, 11}, {}, {}, {}},
        {"Line", 5, {1}, {}, {}, {}},
        {"LinePS", 6, {1}, {}, {}, {}},
        {"LineSYI", 9, {1}, {}, {}, {}},
        {"LineTP", 5, {1}, {}, {}, {}},
        {"LineSegment", 2, {1}, {}, {}, {}},
        {"Polynomial", 8, {1}, {}, {3}, {}},
        {"Exponential", 7, {1}, {}, {}, {}},
        {"Logarithmic", 7, {1}, {}, {}, {}},
        {"OwnFunction", 9, {1}, {}, {}, {}},
        {"LinA", 4, {1}, {}, {}, {}},
        {"Hyperbola1", 2, {1}, {}, {}, {}},
        {"Sine1", 4, {1}, {}, {}, {}},
        {"Globe", 3, {1}, {}, {}, {}},
        {"Mirror", 2, {1}, {}, {}, {}},
        {"Combo1", 2, {1}, {}, {}, {}},
        {"Orbits", 3, {1}, {}, {}, {}},
        {"Orbits1", 3, {1}, {}, {}, {}},
        {"Theory", 3, {1}, {}, {}, {}},
        {"SetCoeff", 4, {1}, {}, {}, {}},
        {"ClrBefPlot", 3, {1}, {}, {}, {}},
        {"PlotOnChg", 4, {1}, {}, {}, {}},
        {"Replot", 2, {1}, {}, {}, {2}},
        {"EqnFormRes", 3, {1}, {}, {}, {}},
    };
    return table;
}

// Indent, length and forbidden characters are rules for the whole line, so they are checked on the
// joined text, however it is split into runs.
QString Joined(const theory::Line& line)
{
    QString all;
    for (const theory::Run& run : line.runs)
        all += run.text;
    return all;
}

// Compares content and bold marks but not the keys, so two entries can be equal under different
// keys. The split into runs counts as well: the same words in one run and in two are different.
// The size checks come first and keep the indexes within both texts.
bool SameLines(const theory::Text& a, const theory::Text& b)
{
    if (a.lines.size() != b.lines.size())
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const auto& ra = a.lines[i].runs;
        const auto& rb = b.lines[i].runs;
        if (ra.size() != rb.size())
            return false;
        for (std::size_t j = 0; j < ra.size(); ++j) {
            if (ra[j].text != rb[j].text || ra[j].bold != rb[j].bold)
                return false;
        }
    }
    return true;
}

} // namespace

class TestTheoryTexts : public QObject {
    Q_OBJECT

private slots:
    void keysInTableOrder();
    void layout_data();
    void layout();
    void sharedTexts_data();
    void sharedTexts();
    void otherTextsAreDistinct();
    void findKnownKey_data();
    void findKnownKey();
    void findUnknownKey_data();
    void findUnknownKey();

private:
    // Kept out of the slots section so that Qt Test does not run it as a test of its own.
    static void addKeyRows();
};

void TestTheoryTexts::keysInTableOrder()
{
    QStringList expected;
    for (const Expected& e : ExpectedTexts())
        expected << QString::fromLatin1(e.key);
    QStringList actual;
    for (const theory::Text& text : theory::AllTexts())
        actual << text.key;
    // Comparing the whole lists catches a missing, additional, repeated or moved key in one step.
    QCOMPARE(actual, expected);
}

void TestTheoryTexts::addKeyRows()
{
    QTest::addColumn<QString>("key");
    for (const Expected& e : ExpectedTexts())
        QTest::newRow(e.key) << QString::fromLatin1(e.key);
}

void TestTheoryTexts::layout_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("paragraphStarts");
    QTest::addColumn<BoldLetters>("boldLetters");
    QTest::addColumn<QList<int>>("superscriptTwoLines");
    QTest::addColumn<QList<int>>("emptyLines");
    for (const Expected& e : ExpectedTexts()) {
        // The values have to follow the order and types of the columns added above.
        QTest::newRow(e.key) << QString::fromLatin1(e.key) << e.lineCount << e.paragraphStarts << e.boldLetters
                             << e.superscriptTwoLines << e.emptyLines;
    }
}

void TestTheoryTexts::layout()
{
    QFETCH(QString, key);
    QFETCH(int, lineCount);
    QFETCH(QList<int>, paragraphStarts);
    // The alias is needed here: the comma in QMap<int, QString> would split the arguments of the
    // macro.
    QFETCH(BoldLetters, boldLetters);
    QFETCH(QList<int>, superscriptTwoLines);
    QFETCH(QList<int>, emptyLines);

    const theory::Text* found = theory::FindText(key);
    // A failed check leaves the test function, so the pointer is not used when the key is missing.
    QVERIFY(found);
    const theory::Text& text = *found;
    // Has to come before the loop, which runs to the expected count and indexes the stored lines
    // with it.
    QCOMPARE(int(text.lines.size()), lineCount);

    // A paragraph opens with five or six blanks and goes on with exactly one. Two to four blanks
    // match neither pattern, so a wrong indent cannot pass as the other kind.
    static const QRegularExpression firstLine(QStringLiteral("^ {5,6}\\S"));
    static const QRegularExpression followingLine(QStringLiteral("^ \\S"));

    for (int k = 1; k <= lineCount; ++k) {
        const theory::Line& line = text.lines[std::size_t(k - 1)];
        const QString all = Joined(line);
        // The checks below take a pointer into this array, so it is kept in a variable for the
        // whole pass. The line's text is filled in last, so that a percent sign followed by a
        // digit in it is not taken for a place marker.
        const QByteArray where = QStringLiteral("%1 line %2: \"%3\"").arg(key).arg(k).arg(all).toUtf8();

        if (emptyLines.contains(k)) {
            // A blank line is stored as one empty run, not as a line without runs. The remaining
            // checks are skipped because it has neither indent nor words.
            QVERIFY2(line.runs.size() == 1 && line.runs[0].text.isEmpty() && !line.runs[0].bold, where.constData());
            continue;
        }

        // Paragraph structure: the indent tells a reader where a paragraph
        // begins, so it must agree with the line ranges of the topic.
        if (paragraphStarts.contains(k))
            QVERIFY2(firstLine.match(all).hasMatch(), where.constData());
        else
            QVERIFY2(followingLine.match(all).hasMatch(), where.constData());

        QVERIFY2(all.size() <= kMaxLineLength, where.constData());
        const bool endsParagraph = k == lineCount || paragraphStarts.contains(k + 1) || emptyLines.contains(k + 1);
        if (!endsParagraph)
            QVERIFY2(all.size() >= kMinFullLineLength, where.constData());

        QVERIFY2(!all.contains(QLatin1Char('\n')) && !all.contains(QLatin1Char('\t')), where.constData());
        // Comparing the two answers checks both directions: the sign is missing where it is
        // listed, or present where it is not.
        QVERIFY2(all.contains(kSuperscriptTwo) == superscriptTwoLines.contains(k), where.constData());

        if (boldLetters.contains(k)) {
            // The runs are the text before, the letter and the text after. The count is checked
            // first because the three indexes below rely on it.
            QVERIFY2(line.runs.size() == 3, where.constData());
            const theory::Run& before = line.runs[0];
            const theory::Run& letter = line.runs[1];
            const theory::Run& after = line.runs[2];
            QVERIFY2(!before.bold && letter.bold && !after.bold, where.constData());
            // The expected text includes the trailing blank, which belongs to the bold run.
            QVERIFY2(letter.text == boldLetters.value(k), where.constData());
            // The letter is a word of the sentence: a blank before it, and
            // the sentence goes on right after its own trailing blank.
            QVERIFY2(before.text.endsWith(QLatin1Char(' ')), where.constData());
            QVERIFY2(!after.text.isEmpty() && !after.text.front().isSpace(), where.constData());
        } else {
            QVERIFY2(line.runs.size() == 1 && !line.runs[0].bold, where.constData());
        }
    }
}

void TestTheoryTexts::sharedTexts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("exp/log") << QStringLiteral("Exponential") << QStringLiteral("Logarithmic");
    QTest::newRow("orbit figures") << QStringLiteral("Orbits") << QStringLiteral("Orbits1");
}

void TestTheoryTexts::sharedTexts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const theory::Text* a = theory::FindText(first);
    const theory::Text* b = theory::FindText(second);
    // Both lookups must succeed before SameLines takes the references.
    QVERIFY(a && b);
    QVERIFY(SameLines(*a, *b));
}

void TestTheoryTexts::otherTextsAreDistinct()
{
    // Apart from the two shared pairs every topic has its own text: a text
    // pasted under a second key would show the wrong theory.
    const QSet<QString> secondOfPair = {QStringLiteral("Logarithmic"), QStringLiteral("Orbits1")};
    const auto& texts = theory::AllTexts();
    int distinct = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (secondOfPair.contains(texts[i].key))
            continue;
        ++distinct;
        // Starting at i + 1 compares each pair once and never a text with itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (secondOfPair.contains(texts[j].key))
                continue;
            QVERIFY2(!SameLines(texts[i], texts[j]), qPrintable(texts[i].key + QStringLiteral(" = ") + texts[j].key));
        }
    }
    // 35 keys less the two left out. The count also keeps the test from passing on an empty table
    // or with a misspelled key in the set.
    QCOMPARE(distinct, 33);
}

void TestTheoryTexts::findKnownKey_data()
{
    addKeyRows();
}

void TestTheoryTexts::findKnownKey()
{
    QFETCH(QString, key);
    const theory::Text* text = theory::FindText(key);
    QVERIFY(text);
    QCOMPARE(text->key, key);
    // The lookup hands out the stored entry, not a copy.
    const auto& all = theory::AllTexts();
    // The entries lie in one block, so an address from the first entry up to, but not including,
    // the end belongs to the table.
    QVERIFY(text >= all.data() && text < all.data() + all.size());
}

void TestTheoryTexts::findUnknownKey_data()
{
    QTest::addColumn<QString>("key");
    // Near misses of real keys: the lookup has to be exact, without ignoring case, trimming blanks
    // or accepting a name that merely begins like a key, such as Orbits2.
    QTest::newRow("lower case") << QStringLiteral("sine");
    QTest::newRow("trailing blank") << QStringLiteral("Sine ");
    QTest::newRow("leading blank") << QStringLiteral(" Sine");
    QTest::newRow("upper case") << QStringLiteral("SINUSOID");
    QTest::newRow("empty") << QString();
    QTest::newRow("plot caption") << QStringLiteral("Planet X");
    QTest::newRow("third orbit") << QStringLiteral("Orbits2");
}

void TestTheoryTexts::findUnknownKey()
{
    QFETCH(QString, key);
    QCOMPARE(theory::FindText(key), nullptr);
}

// The tests read text data and open no window, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(TestTheoryTexts)
#include "test_theory_texts.moc"
