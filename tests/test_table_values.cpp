// The table of values worked out from a session: values against the
// functions' formulas at hand-computed points, poles, domains, two-valued
// curves, the grid's spacing at every zoom, a typed spacing and its bounds.
#include "table/ValueTable.h"

#include <QTest>

namespace {

// Checks the tables that table::ValuesOf works out from a model::Session, without a window.
// SessionOf builds a session from a topic and its coefficients, and RowOf finds a row by the x
// text it shows. The data-driven tests vary one input each: the function, the zoom, the typed
// start and step, the topic on show, or the kept curves. They compare printed cells rather than
// raw numbers, so rounding and the number of decimals are tested along with the arithmetic. Each
// test makes its own session, so none depends on another.
model::Session SessionOf(const QString& topic, std::initializer_list<double> values, double zoom = 1.0)
{
    model::Session s;
    // Both names are set alike here. A test where the topic on show differs from the plotted one
    // changes the first afterwards.
    s.topic = topic;
    s.plotted = topic;
    int i = 0;
    // Coefficients go in as text, as slots hold them, numbered from 0 in the order given. Fifteen
    // digits keep a value such as 0.5 unchanged.
    for (double v : values)
        s.SetSlotText(i++, QString::number(v, 'g', 15));
    s.zoom = zoom;
    return s;
}

// The row at an x text, or -1.
int RowOf(const table::Table& t, const QString& x)
{
    // The text must match exactly: rows in degrees show "40", rows in units "2.0". If several rows
    // print the same x, the first is taken.
    for (int i = 0; i < static_cast<int>(t.rows.size()); ++i)
        if (t.rows[static_cast<std::size_t>(i)].x == x)
            return i;
    return -1;
}

} // namespace

class TableValuesTest : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void gridSpacing_data();
    void gridSpacing();
    void typedSpacing_data();
    void typedSpacing();
    void noTable_data();
    void noTable();
    void textsOfRows();
    void keptColumns_data();
    void keptColumns();
};

void TableValuesTest::values_data()
{
    QTest::addColumn<QString>("topic");
    // In slot order. For Polynomial the constant comes first, so {1, 0, -1, 0, 0} is 1 - x^2.
    QTest::addColumn<QList<double>>("coefficients");
    QTest::addColumn<QString>("x");
    // The value cells joined by " | ", then the key point cell.
    QTest::addColumn<QString>("cells");
    // The name of the key point at this x, empty where there is none. Several names at one x are
    // joined in one cell.
    QTest::addColumn<QString>("keyPoint");

    using L = QList<double>;
    // 5 sin 40 degrees = 3.2139
    QTest::newRow("sine at 40") << "Sine" << L{5, 1, 0} << "40" << "3.2" << "";
    // 5 sin 90 = 5, and the same row carries the name of the turning point.
    QTest::newRow("sine maximum") << "Sine" << L{5, 1, 0} << "90" << "5.0" << "Maximum";
    QTest::newRow("sine root") << "Sine" << L{5, 1, 0} << "180" << "0.0" << "Root, Inflection";
    // 3 sin(2 * 20 + 30) = 3 sin 70 = 2.8191
    QTest::newRow("sine b, c") << "Sine" << L{3, 2, 30} << "20" << "2.8" << "";
    // 2 cos(-60) = 1
    QTest::newRow("cosine at -60") << "Cosine" << L{2, 1, 0} << "-60" << "1.0" << "";
    // tan 40 = 0.8391; tan is undefined at 90 and -270 (the poles are rows of their own)
    QTest::newRow("tangent at 40") << "Tangent" << L{1, 1, 0} << "40" << "0.8" << "";
    QTest::newRow("tangent pole 90") << "Tangent" << L{1, 1, 0} << "90" << "undefined" << "Pole";
    // The pole at 90 less two periods of 180.
    QTest::newRow("tangent pole -270") << "Tangent" << L{1, 1, 0} << "-270" << "undefined" << "Pole";
    // With c = 90 the poles move onto the grid's divisions at 0 and 180.
    QTest::newRow("tangent shifted pole") << "Tangent" << L{1, 1, 90} << "180" << "undefined" << "Pole";
    // 2 / sin 20 = 5.8476; csc has poles at 0 and 180 (where sin 180 is not quite 0 in floating point)
    QTest::newRow("cosecant at 20") << "Cosecant" << L{2, 1, 0} << "20" << "5.8" << "";
    QTest::newRow("cosecant pole 0") << "Cosecant" << L{2, 1, 0} << "0" << "undefined" << "Pole";
    QTest::newRow("cosecant pole 180") << "Cosecant" << L{2, 1, 0} << "180" << "undefined" << "Pole";
    // Where the sine is at its maximum of 1, its reciprocal is smallest: 2 / 1 = 2.
    QTest::newRow("cosecant minimum") << "Cosecant" << L{2, 1, 0} << "90" << "2.0" << "Minimum";
    // 1 / cos 60 = 2
    QTest::newRow("secant at 60") << "Secant" << L{1, 1, 0} << "60" << "2.0" << "";
    QTest::newRow("cotangent pole 0") << "Cotangent" << L{1, 1, 0} << "0" << "undefined" << "Pole";
    // ln 2 = 0.6931; ln x is undefined at 0 and left of it; ln(0.5 * 4) = ln 2
    QTest::newRow("log at 2") << "Logarithmic" << L{1, 1} << "2.0" << "0.7" << "";
    QTest::newRow("log root") << "Logarithmic" << L{1, 1} << "1.0" << "0.0" << "Root";
    // The value is undefined at 0, yet the key point cell stays empty: the table does not name a
    // pole here as it does for the tangent.
    QTest::newRow("log at 0") << "Logarithmic" << L{1, 1} << "0.0" << "undefined" << "";
    QTest::newRow("log at -3") << "Logarithmic" << L{1, 1} << "-3.0" << "undefined" << "";
    // 3 ln(0.5 * 4) = 3 * 0.6931 = 2.079, shown as 2.1.
    QTest::newRow("log b, at 4") << "Logarithmic" << L{3, 0.5} << "4.0" << "2.1" << "";
    // With b = 0 the logarithm is taken of 0 whatever x is, so even a positive x has no value.
    QTest::newRow("log of b 0") << "Logarithmic" << L{1, 0} << "5.0" << "undefined" << "";
    // e^2 = 7.389; 2 e^(-1) = 0.7358
    QTest::newRow("exp at 2") << "Exponential" << L{1, 1} << "2.0" << "7.4" << "";
    QTest::newRow("exp b at 1") << "Exponential" << L{2, -1} << "1.0" << "0.7" << "";
    // 1 - x^2
    QTest::newRow("polynomial at 3") << "Polynomial" << L{1, 0, -1, 0, 0} << "3.0" << "-8.0" << "";
    QTest::newRow("polynomial root") << "Polynomial" << L{1, 0, -1, 0, 0} << "1.0" << "0.0" << "Root";
    // 1 - x^2 is 1 at x = 0, where the curve both crosses the y axis and turns, so one row bears
    // two names.
    QTest::newRow("polynomial maximum")
        << "Polynomial" << L{1, 0, -1, 0, 0} << "0.0" << "1.0" << "Y-intercept, Maximum";
    // 2 (x - 1) + 3 at x = 4
    QTest::newRow("line point-slope") << "LinePS" << L{2, 1, 3} << "4.0" << "9.0" << "";
    // x^2 - 4 at 3
    QTest::newRow("parabola") << "Parabola" << L{1, 0, -4} << "3.0" << "5.0" << "";
    // x^2 + y^2 = 9: two values inside, one at the edge, none outside.
    QTest::newRow("circle inside") << "Circle" << L{3, 0, 0} << "0.0" << "3.0 | -3.0"
                                   << "Y-intercept (0.0, 3.0); Centre (0.0, 0.0); Y-intercept (0.0, -3.0)";
    // sqrt(9 - 4) = 2.236
    QTest::newRow("circle at 2") << "Circle" << L{3, 0, 0} << "2.0" << "2.2 | -2.2" << "";
    // 9 - 25 is negative, so no y exists. A two-valued curve still fills both of its cells.
    QTest::newRow("circle outside") << "Circle" << L{3, 0, 0} << "5.0" << "undefined | undefined" << "";
    // x^2/4 - y^2/1 = 1 at x = 4: y = sqrt(3) = 1.732
    QTest::newRow("hyperbola at 4") << "Hyperbola" << L{2, 1} << "4.0" << "1.7 | -1.7" << "";
    // 1/4 - 1 is negative, so x = 1 lies in the gap between the branches, which reaches from -2 to
    // 2.
    QTest::newRow("hyperbola between branches") << "Hyperbola" << L{2, 1} << "1.0" << "undefined | undefined" << "";
    // A vertical line through two points with x1 = x2 = 2.
    QTest::newRow("vertical line") << "LineTP" << L{2, 1, 2, 5} << "2.0" << "every y" << "Root (2.0, 0.0)";
    // The line has points only at x = 2. The other rows stay in the table as undefined.
    QTest::newRow("beside a vertical line") << "LineTP" << L{2, 1, 2, 5} << "3.0" << "undefined" << "";
}

void TableValuesTest::values()
{
    QFETCH(QString, topic);
    QFETCH(QList<double>, coefficients);
    QFETCH(QString, x);
    QFETCH(QString, cells);
    QFETCH(QString, keyPoint);
    // Starts without coefficients, because SessionOf takes a list written in the code, while these
    // come from the data row.
    model::Session s = SessionOf(topic, {});
    for (int i = 0; i < coefficients.size(); ++i)
        s.SetSlotText(i, QString::number(coefficients[i], 'g', 15));
    const table::Table t = table::ValuesOf(s);
    // A table that is not available gives its reason in the failure message.
    QVERIFY2(t.Available(), qPrintable(t.reason));
    const int row = RowOf(t, x);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no row at x = ") + x));
    const table::Row& r = t.rows[static_cast<std::size_t>(row)];
    QCOMPARE(r.values.join(QStringLiteral(" | ")), cells);
    QCOMPARE(r.keyPoint, keyPoint);
    // Goes through the whole table, not just the row looked up: no cell may be blank or show a
    // floating-point nan or inf. The word "undefined" contains neither.
    for (const table::Row& any : t.rows)
        for (const QString& v : any.values) {
            QVERIFY2(!v.isEmpty(), qPrintable(any.x));
            QVERIFY2(!v.contains(QStringLiteral("nan"), Qt::CaseInsensitive) && !v.contains(QStringLiteral("inf")),
                     qPrintable(any.x + QStringLiteral(": ") + v));
        }
}

void TableValuesTest::gridSpacing_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("gridRows");

    // The view is 36 divisions wide at zoom 1: 37 divisions in view; at
    // 0.25 it is 9 wide (-4.5 to 4.5), 9 divisions.
    QTest::newRow("units, zoom 1") << "LineSYI" << 1.0 << "-18.0" << "18.0" << 37;
    // The edges at -4.5 and 4.5 fall between divisions, so the whole numbers from -4 to 4 remain:
    // 9 rows.
    QTest::newRow("units, zoom 0.25") << "LineSYI" << 0.25 << "-4.0" << "4.0" << 9;
    // 36 divisions times 4 is 144, from -72 to 72, and counting both ends gives 145.
    QTest::newRow("units, zoom 4") << "LineSYI" << 4.0 << "-72.0" << "72.0" << 145;
    QTest::newRow("degrees, zoom 1") << "Sine" << 1.0 << "-360" << "360" << 37;
    // One division is 20 degrees: 1440 / 20 = 72 steps, so 73 rows.
    QTest::newRow("degrees, zoom 2") << "Sine" << 2.0 << "-720" << "720" << 73;
    QTest::newRow("degrees, zoom 0.5") << "Cosine" << 0.5 << "-180" << "180" << 19;
}

void TableValuesTest::gridSpacing()
{
    QFETCH(QString, topic);
    QFETCH(double, zoom);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, gridRows);
    // Enough coefficients for either kind of topic: the line reads the first two as 0.5x + 1, the
    // trigonometric functions read all three.
    model::Session s = SessionOf(topic, {0.5, 1, 0});
    s.zoom = zoom;
    const table::Table t = table::ValuesOf(s);
    QVERIFY(!t.rows.empty());
    QCOMPARE(t.rows.front().x, first);
    QCOMPARE(t.rows.back().x, last);
    int grid = 0;
    // Key points between divisions add rows of their own and must not be counted, but one on a
    // division must. For the sine, 90 degrees is 4.5 divisions from 0 and is left out, while 180
    // is 9 divisions and counts.
    for (const table::Row& r : t.rows)
        grid += r.keyPoint.isEmpty() || std::fmod(r.plotX, 10.0) == 0.0 ? 1 : 0;
    QCOMPARE(grid, gridRows);
    // Strictly rising, so a key point that falls on a division shares its row instead of adding a
    // second one with the same x.
    for (std::size_t i = 1; i < t.rows.size(); ++i)
        QVERIFY(t.rows[i - 1].plotX < t.rows[i].plotX);
}

void TableValuesTest::typedSpacing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("firstXs");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("cut");

    // The slope-intercept line y = 0.5 x + 1 at zoom 1: x from -18 to 18.
    QTest::newRow("from 0 by 2") << "0" << "2" << QStringList{"0.0", "2.0", "4.0"} << 10 << false;
    // From -1 to 18 is 19 units: 19 / 0.25 + 1 = 77 rows. The finer step also needs a second
    // decimal in the x texts.
    QTest::newRow("quarters") << "-1" << "0.25" << QStringList{"-1.0", "-0.75", "-0.5"} << 77 << false;
    // The rows keep to the typed start's steps: counting up from -100 by 5, the first x inside the
    // view is -15, and -15 to 15 makes 7 rows.
    QTest::newRow("start left of view") << "-100" << "5" << QStringList{"-15.0", "-10.0", "-5.0"} << 7 << false;
    // The view ends at 18, so a start of 50 leaves nothing. That is an empty list, not a cut one.
    QTest::newRow("start right of view") << "50" << "1" << QStringList{} << 0 << false;
    // A step of 0 would never advance. The grid's step of 1 is used from the typed start, giving 0
    // to 18, or 19 rows.
    QTest::newRow("step 0 is the grid's") << "0" << "0" << QStringList{"0.0", "1.0", "2.0"} << 19 << false;
    // An empty start means the left edge of the view, and the unusable step gives way to the
    // grid's.
    QTest::newRow("negative step is the grid's") << "" << "-3" << QStringList{"-18.0", "-17.0"} << 37 << false;
    QTest::newRow("no numbers") << "abc" << "nan" << QStringList{"-18.0", "-17.0"} << 37 << false;
    // Steps this small all print as 0.0 and would never reach the edge, so the number of rows is
    // capped and the table marked as cut.
    QTest::newRow("a tiny step is cut") << "0" << "1e-300" << QStringList{"0.0", "0.0"} << table::kMostRows << true;
    // The whole view would take 36 / 0.001 + 1 = 36001 rows.
    QTest::newRow("a fine step is cut") << "-18" << "0.001" << QStringList{"-18.0", "-17.999"} << table::kMostRows
                                        << true;
    // In floating point, -1e300 plus 1e-300 is still -1e300, so the view can't be reached by
    // adding steps. The result has to be empty and must come without looping.
    QTest::newRow("far start, tiny step") << "-1e300" << "1e-300" << QStringList{} << 0 << false;
}

void TableValuesTest::typedSpacing()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(QStringList, firstXs);
    QFETCH(int, rows);
    QFETCH(bool, cut);
    // A line with no key point in view but its intercepts: left out of the count.
    const model::Session s = SessionOf("LineSYI", {0.5, 100});
    // The typed texts are turned into numbers first, so "abc", "nan" and an empty text take the
    // same way as in the rows above.
    const table::Table t = table::ValuesOf(s, {table::SpacingNumber(start), table::SpacingNumber(step)});
    int spaced = 0;
    QStringList xs;
    for (const table::Row& r : t.rows)
        if (r.keyPoint.isEmpty()) {
            ++spaced;
            // Collects only as many x texts as the data row lists, so the comparison is of the
            // beginning of the table. The full length is checked by the count.
            if (xs.size() < firstXs.size())
                xs << r.x;
        }
    QCOMPARE(xs, firstXs);
    QCOMPARE(spaced, rows);
    QCOMPARE(t.cut, cut);
}

void TableValuesTest::noTable_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("plotted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing plotted") << "" << "" << "Plot a function to see a table of its values.";
    QTest::newRow("an example") << "Globe" << "Globe"
                                << "The examples draw pictures of several curves: they have no table of values.";
    // The topic on show alone is enough for this reason, even with nothing plotted.
    QTest::newRow("a combined example") << "Combo1" << ""
                                        << "The examples draw pictures of several curves: they have no table of values.";
    // The plotted function decides: with a help topic on show the sine's table is still there, so
    // no reason is given.
    QTest::newRow("help over a sine") << "Theory" << "Sine" << "";
}

void TableValuesTest::noTable()
{
    QFETCH(QString, topic);
    QFETCH(QString, plotted);
    QFETCH(QString, reason);
    model::Session s = SessionOf(plotted, {5, 1, 0});
    // Set after the session is built, so that the coefficients belong to the plotted function
    // while another topic is on show.
    s.topic = topic;
    const table::Table t = table::ValuesOf(s);
    QCOMPARE(t.reason, reason);
    // A table has rows exactly when it gives no reason for lacking them.
    QCOMPARE(t.rows.empty(), !reason.isEmpty());
}

void TableValuesTest::textsOfRows()
{
    const table::Table sine = table::ValuesOf(SessionOf("Sine", {5, 1, 0}));
    QCOMPARE(sine.Headers(), (QStringList{"x", "y", "Key point"}));
    // The key point is left out of the sentence when the row has none, with no comma trailing.
    QCOMPARE(sine.Spoken(RowOf(sine, "40")), QStringLiteral("x = 40, y = 3.2"));
    QCOMPARE(sine.Spoken(RowOf(sine, "90")), QStringLiteral("x = 90, y = 5.0, Maximum"));
    // The header line comes first, then the chosen rows. An empty key point still leaves its tab,
    // so the columns stay aligned. 5 sin 80 = 4.924 gives the 4.9.
    QCOMPARE(sine.TabSeparated({RowOf(sine, "80"), RowOf(sine, "90")}),
             QStringLiteral("x\ty\tKey point\n80\t4.9\t\n90\t5.0\tMaximum\n"));
    const table::Table circle = table::ValuesOf(SessionOf("Circle", {3, 0, 0}));
    // A curve with two values at one x numbers them, the upper first: the root of 9 - 4 is 2.236.
    QCOMPARE(circle.Spoken(RowOf(circle, "2.0")), QStringLiteral("x = 2.0, y1 = 2.2, y2 = -2.2"));
    // A key point's name with a comma is quoted in the comma-separated form.
    const table::Table parabola = table::ValuesOf(SessionOf("Polynomial", {1, 0, -1, 0, 0}));
    const QList<QByteArray> lines = parabola.Csv().split('\n');
    QCOMPARE(lines.first(), QByteArray("x,y,Key point"));
    QVERIFY(lines.contains(QByteArray("0.0,1.0,\"Y-intercept, Maximum\"")));
    // The comma at the end stands for the empty key point cell.
    QVERIFY(lines.contains(QByteArray("3.0,-8.0,")));
}

void TableValuesTest::keptColumns_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QList<double>>("coefficients");
    QTest::addColumn<QStringList>("keptTopics");
    // One list of coefficient texts for each kept topic, matched by position, so both lists must
    // be equally long.
    QTest::addColumn<QList<QStringList>>("keptTexts");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("cells");

    using L = QList<double>;
    using T = QList<QStringList>;
    // 5 sin 90, 2 sin 90, 1 cos 90 (= 0)
    QTest::newRow("two kept sines") << "Sine" << L{5, 1, 0} << QStringList{"Sine", "Cosine"}
                                    << T{{"2", "1", "0"}, {"1", "1", "0"}} << "90"
                                    << QStringList{"x", "y", "kept 1", "kept 2", "Key point"} << "5.0 | 2.0 | 0.0";
    // A kept tangent is undefined at its own pole, which is no key point of the sine's.
    QTest::newRow("a kept tangent's pole") << "Sine" << L{5, 1, 0} << QStringList{"Tangent"}
                                           << T{{"1", "1", "0"}} << "90"
                                           << QStringList{"x", "y", "kept 1", "Key point"} << "5.0 | undefined";
    // 1 - x^2 on show; kept: the circle of radius 3 (two values) and the line 2x + 1
    QTest::newRow("a kept circle") << "Polynomial" << L{1, 0, -1, 0, 0} << QStringList{"Circle", "LineSYI"}
                                   << T{{"3", "0", "0"}, {"2", "1"}} << "2.0"
                                   << QStringList{"x", "y", "kept 1 upper", "kept 1 lower", "kept 2", "Key point"}
                                   << "-3.0 | 2.2 | -2.2 | 5.0";
    // A kept curve of the other axes is not in the picture, nor in the table.
    QTest::newRow("other axes left out") << "Sine" << L{5, 1, 0} << QStringList{"Circle", "Cosine"}
                                         << T{{"3", "0", "0"}, {"2", "1", "0"}} << "0"
                                         << QStringList{"x", "y", "kept 2", "Key point"} << "0.0 | 2.0";
}

void TableValuesTest::keptColumns()
{
    QFETCH(QString, topic);
    QFETCH(QList<double>, coefficients);
    QFETCH(QStringList, keptTopics);
    QFETCH(QList<QStringList>, keptTexts);
    QFETCH(QString, x);
    QFETCH(QStringList, headers);
    QFETCH(QString, cells);
    model::Session s = SessionOf(topic, {});
    for (int i = 0; i < coefficients.size(); ++i)
        s.SetSlotText(i, QString::number(coefficients[i], 'g', 15));
    // Kept curves are added in order, and their place in this list gives the number in their
    // heading. In the last data row the circle is left out, but the cosine after it is still "kept
    // 2".
    for (int k = 0; k < keptTopics.size(); ++k)
        s.kept.push_back({keptTopics[k], keptTexts[k]});
    const table::Table t = table::ValuesOf(s);
    QCOMPARE(t.Headers(), headers);
    const int row = RowOf(t, x);
    QVERIFY(row >= 0);
    QCOMPARE(t.rows[static_cast<std::size_t>(row)].values.join(QStringLiteral(" | ")), cells);
    // Each value column has one note, including both columns of a two-valued kept curve.
    QCOMPARE(t.valueNotes.size(), t.valueHeaders.size());
    // The first column belongs to the curve on show and needs no note.
    QVERIFY(t.valueNotes.first().isEmpty());
    // In each data row the last value column is a kept curve's, so its note must contain an
    // equation.
    QVERIFY(t.valueNotes.last().startsWith(QStringLiteral("y = ")) || t.valueNotes.last().contains('='));
}

// Only values and texts are worked out, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TableValuesTest)
#include "test_table_values.moc"
