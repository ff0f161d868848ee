/*
 * Works out a session's curve as rows of texts for a view, the clipboard or a CSV file, and as
 * heights for sound. ShownValues turns the session into a function from plot x to ordinates, or a
 * reason why there is none; ValuesOf and SweepOf both start from it. ValuesOf lays out the rows of
 * the spacing, merges in the key points, adds a column per kept curve of the same axes, then fills
 * in the texts. Inside, x and y are plot units, ten per division with y growing downwards, so the
 * sign of y turns where a text or height is made. The Table methods read the finished rows.
 */
#include "table/ValueTable.h"

#include "app/Topics.h"
#include "core/Numbers.h"
#include "own/OwnFunction.h"
#include "plot/PlotArea.h"
#include "teach/Curve.h"
#include "teach/KeyPoints.h"

#include <cmath>
#include <functional>
#include <memory>

namespace table {

namespace {

// Plot units per grid division.
constexpr double kPlotPerDivision = 10.0;
// Degrees per grid division on an angle axis.
constexpr double kDegreesPerDivision = 20.0;

QString Formatted(double v, const char* pattern) { return QString::fromStdString(Format(v, pattern)); }

QString Undefined() { return QString::fromLatin1(kUndefined); }

// The same x, allowing for the rounding of a unit scale.
bool SameX(double a, double b) { return std::abs(a - b) <= 1e-7 * std::max(1.0, std::abs(a)); }

// What the table asks of a curve: its values at an x of the plot.
struct Values {
    // How many value columns the curve takes; at may still return fewer values at some x.
    int branches = 1;
    // Plot units per unit of the key points' coordinates: ValuesOf multiplies a point's x by it
    // and divides the view's range by it.
    double unitScale = kPlotPerDivision;
    // The ordinates in plot units, upper first.
    std::function<int(double plotX, double out[2])> at;
    // A vertical line: its x and the span it covers (as texts).
    std::optional<double> verticalX;
    // Set together with verticalX, and used in place of a number at that x.
    QString verticalSpan;
};

std::optional<Values> CatalogueValues(const QString& topic, const Coefficients& c, double zoom)
{
    std::optional<teach::Curve> curve = teach::Curve::Of(topic, c, zoom);
    if (!curve)
        return std::nullopt;
    Values v;
    v.branches = curve->Branches();
    v.unitScale = curve->UnitScale();
    if (curve->Vertical()) {
        v.verticalX = curve->VerticalX();
        // A line reaching both edges of the view reads "every y"; a shorter one reads from its
        // lower end up. With y growing downwards, a bottom at 30 and a top at -50 give "-3.0 to
        // 5.0".
        const double limit = plot::kHalfHeight * zoom;
        v.verticalSpan = curve->VerticalTop() <= -limit && curve->VerticalBottom() >= limit
                             ? QStringLiteral("every y")
                             : Formatted(-curve->VerticalBottom() / kPlotPerDivision, "0.0") + QStringLiteral(" to ") +
                                   Formatted(-curve->VerticalTop() / kPlotPerDivision, "0.0");
    }
    // The lambda holds its own copy of the curve, as the local one is gone when the Values is
    // used.
    v.at = [curve = *curve](double plotX, double out[2]) { return curve.Ordinates(plotX, out); };
    return v;
}

// The lambda shares ownership of f, so the compiled function lives as long as the Values does. The
// parameters and the unit are worked out once, before f is moved into the lambda.
Values TypedValues(std::shared_ptr<const own::TypedFunction> f, const Coefficients& c)
{
    Values v;
    const expr::Params p = f->ParamsOf(c);
    const double unit = f->UnitsPerGridUnit();
    v.at = [f = std::move(f), p, unit](double plotX, double out[2]) {
        // Plot units to divisions, then to the function's own unit: with 20 units per division, a
        // plotX of 45 is 4.5 divisions and the function is asked at 90.
        const double y = f->compiled.Value(p, plotX / kPlotPerDivision * unit);
        // NaN or infinity counts as no value here, and out is left untouched.
        if (!std::isfinite(y))
            return 0;
        // Turned upside down for the plot: y = 3 becomes -30.
        out[0] = -kPlotPerDivision * y;
        return 1;
    };
    return v;
}

// The readout's texts of an x: whole degrees, or units to a tenth; a
// spacing finer than that shows as many decimals as it needs.
QString XText(double readoutX, bool angle)
{
    // Tests whether x is whole at the readout's precision: 0.3 scales to 3 and takes the short
    // pattern, 0.25 scales to 2.5 and needs more decimals. The tolerance grows with the number, so
    // the rounding of start + k * step does not count as extra decimals.
    const double scale = angle ? 1.0 : 10.0;
    const double scaled = readoutX * scale;
    if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, std::abs(scaled)))
        return Formatted(readoutX, angle ? "0" : "0.0");
    // Rounded to six decimals first, so that a sum such as 0.1 + 0.05 reads 0.15 without its
    // floating-point tail.
    return QString::fromStdString(NumberText(std::round(readoutX * 1e6) / 1e6));
}

QString YText(double plotY) { return Formatted(-plotY / kPlotPerDivision, "0.0"); }

// The texts of a curve's values at an x: one per branch. count is how many
// values it has there.
QStringList ValueTexts(const Values& v, double plotX, bool pole, int& count)
{
    double out[2] = {0.0, 0.0};
    // A known pole is not evaluated: rounding could give a huge finite number there instead of no
    // value.
    count = pole ? 0 : v.at(plotX, out);
    // Tested before the count, so a vertical line shows its span at its own x whatever at
    // returned.
    if (v.verticalX && SameX(*v.verticalX, plotX))
        return QStringList(v.branches, v.verticalSpan);
    if (count == 0)
        return QStringList(v.branches, Undefined());
    // Where a curve of two branches has one value, count - 1 is 0 and both columns show it; out[1]
    // would still hold its initial 0.
    if (v.branches == 2)
        return {YText(out[0]), YText(out[count - 1])};
    return {YText(out[0])};
}

// One such kind is enough, even when the point has other kinds too.
bool OffCurve(const teach::KeyPoint& p)
{
    for (teach::KeyKind kind : p.kinds)
        if (kind == teach::KeyKind::Centre || kind == teach::KeyKind::Focus ||
            kind == teach::KeyKind::DirectrixCrossing)
            return true;
    return false;
}

// Quotes a field holding a comma, a quote or a line break, and doubles the quotes inside it: say
// "hi" becomes "say ""hi""". The doubling comes before the outer quotes are added, or those would
// be doubled as well.
QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The values of the curve the session shows, or why there are none.
struct Shown {
    QString reason;
    std::optional<Values> values;
    bool angle = false;
    Coefficients c{};
};

// The result has either values or a reason. The reason is set before each early return and cleared
// at the end once there are values, so a catalogue curve that cannot be made still carries one.
Shown ShownValues(const model::Session& session)
{
    Shown shown;
    const TopicEntry* plotted = FindTopic(session.plotted);
    const TopicEntry* chosen = FindTopic(session.topic);
    // What is plotted decides first; the chosen topic counts only while nothing known is plotted.
    // A plotted function therefore keeps its table while an example is merely chosen.
    if ((plotted && plotted->kind == TopicKind::Example) ||
        (!plotted && chosen && chosen->kind == TopicKind::Example)) {
        shown.reason = QStringLiteral("The examples draw pictures of several curves: they have no table of values.");
        return shown;
    }
    shown.reason = QStringLiteral("Plot a function to see a table of its values.");
    if (!plotted || !plotted->descriptor)
        return shown;
    // A catalogue function reads the slots it shows; the typed function
    // the ones its parameters are on. Its values are read from it while the
    // values are asked for.
    const bool typed = session.plotted == QLatin1String(own::kTopic);
    auto f = std::make_shared<own::TypedFunction>();
    if (typed)
        *f = own::Read(session.function, session.degrees).function;
    // Slots past those in use stay zero in shown.c, so numbers left in them do not reach the
    // curve.
    const int inUse = typed ? static_cast<int>(f->slotParams.size()) : plotted->descriptor().visibleSlots;
    for (int i = 0; i < inUse && i < model::kSlots; ++i)
        shown.c[static_cast<std::size_t>(i)] = session.coefficients[static_cast<std::size_t>(i)].value;
    if (typed) {
        if (f->Empty()) {
            shown.reason = QStringLiteral("Type a function and plot it to see a table of its values.");
            return shown;
        }
        // Read before the next line moves f away.
        shown.angle = f->degrees;
        shown.values = TypedValues(std::move(f), shown.c);
    } else {
        shown.angle = plotted->angleAxis;
        shown.values = CatalogueValues(session.plotted, shown.c, session.zoom);
    }
    if (shown.values)
        shown.reason.clear();
    return shown;
}

} // namespace

QStringList Table::Headers() const
{
    QStringList headers{QStringLiteral("x")};
    headers << valueHeaders << QStringLiteral("Key point");
    return headers;
}

// Column 0 is x, the value texts follow, and the column after them is the key point; this relies
// on a row holding one text per value header. A row or column out of range gives an empty text.
QString Table::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= ColumnCount())
        return QString();
    const Row& r = rows[static_cast<std::size_t>(row)];
    if (column == 0)
        return r.x;
    if (column <= r.values.size())
        return r.values[column - 1];
    return r.keyPoint;
}

QString Table::Spoken(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return QString();
    const QStringList headers = Headers();
    QStringList parts;
    // Stops before the key point column, which is added without its header and left out when
    // empty.
    for (int column = 0; column + 1 < ColumnCount(); ++column)
        parts << headers[column] + QStringLiteral(" = ") + Cell(row, column);
    const QString& key = rows[static_cast<std::size_t>(row)].keyPoint;
    if (!key.isEmpty())
        parts << key;
    return parts.join(QStringLiteral(", "));
}

// Keeps the order and any repeats of the rows given. A row number out of range gives a line of
// empty cells.
QString Table::TabSeparated(const std::vector<int>& which) const
{
    QStringList lines{Headers().join(QLatin1Char('\t'))};
    for (int row : which) {
        QStringList cells;
        for (int column = 0; column < ColumnCount(); ++column)
            cells << Cell(row, column);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Fields are quoted after the split into cells and before the joining commas; a key point written
// with its coordinates, such as "(2.0, 3.0)", has a comma of its own and needs it.
QByteArray Table::Csv() const
{
    QStringList lines;
    QStringList headers;
    for (const QString& header : Headers())
        headers << CsvField(header);
    lines << headers.join(QLatin1Char(','));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount(); ++column)
            cells << CsvField(Cell(row, column));
        lines << cells.join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Of two rows equally near, the earlier one wins, as a later row must be strictly nearer. Without
// rows the result is -1.
int Table::RowNearest(double plotX) const
{
    int best = -1;
    double distance = 0.0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const double d = std::abs(rows[static_cast<std::size_t>(i)].plotX - plotX);
        if (best < 0 || d < distance) {
            best = i;
            distance = d;
        }
    }
    return best;
}

int Table::RowAt(double plotX) const
{
    const int nearest = RowNearest(plotX);
    return nearest >= 0 && SameX(rows[static_cast<std::size_t>(nearest)].plotX, plotX) ? nearest : -1;
}

std::optional<double> SpacingNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The order of the stages matters: key points are merged before the values are worked out, so that
// the rows they add get values too and poles are known by then.
Table ValuesOf(const model::Session& session, const Spacing& spacing)
{
    Table table;
    Shown shown = ShownValues(session);
    if (!shown.values) {
        table.reason = shown.reason;
        return table;
    }
    const std::optional<Values>& values = shown.values;
    const Coefficients& c = shown.c;
    const double zoom = session.zoom;
    table.angle = shown.angle;
    table.valueHeaders = values->branches == 2 ? QStringList{QStringLiteral("y1"), QStringLiteral("y2")}
                                               : QStringList{QStringLiteral("y")};
    table.valueNotes = QStringList(table.valueHeaders.size(), QString());

    // Readout units to plot units and back.
    const double perReadout = table.angle ? kPlotPerDivision / kDegreesPerDivision : kPlotPerDivision;
    const double halfWidth = plot::kHalfWidth * zoom;
    // The first division line inside the view: a half width of 125 gives -12, or -240 on an angle
    // axis. The small term keeps a division lying on the edge when rounding puts it just inside,
    // as -9.9999999999 would otherwise become -9.
    const double firstDivision = std::ceil(-halfWidth / kPlotPerDivision - 1e-9);
    table.gridStep = table.angle ? kDegreesPerDivision : 1.0;
    table.gridStart = firstDivision * table.gridStep;
    double start = spacing.start.value_or(table.gridStart);
    double step = spacing.step.value_or(table.gridStep);
    if (!std::isfinite(start))
        start = table.gridStart;
    // The loop below moves right by step, so zero or a negative step would not reach the right
    // edge.
    if (!std::isfinite(step) || step <= 0.0)
        step = table.gridStep;

    // The rows of the spacing inside the view, from its left edge on.
    const double left = -halfWidth / perReadout;
    const double right = halfWidth / perReadout;
    const double slack = 1e-9 * std::max(1.0, right);
    // Steps to skip before the first row in view: with left -10, start -20 and step 3 it is 4,
    // giving x = -8. A start inside the view gives 0, so the spacing puts no row before its start.
    double k = std::max(0.0, std::ceil((left - slack - start) / step));
    std::vector<double> xs;
    // Each x is worked out from k rather than by adding to the last one, so rounding errors do not
    // pile up. A division that overflowed to infinity ends the loop at once, without rows.
    for (; std::isfinite(k); k += 1.0) {
        const double x = start + k * step;
        if (x > right + slack || !std::isfinite(x))
            break;
        // Checked after the right edge, so exactly kMostRows rows are not marked as cut; it takes
        // one more x within the view.
        if (static_cast<int>(xs.size()) == kMostRows) {
            table.cut = true;
            break;
        }
        if (x >= left - slack)
            xs.push_back(x);
    }
    // Each row with the key points at its x.
    struct Pending {
        Row row;
        bool pole = false;
        // Points into the points vector below, which must stay unchanged until the names are
        // written.
        std::vector<const teach::KeyPoint*> named;
    };
    std::vector<Pending> rows;
    rows.reserve(xs.size());
    for (double x : xs) {
        Pending p;
        p.row.plotX = x * perReadout;
        p.row.x = XText(x, table.angle);
        rows.push_back(std::move(p));
    }

    // The key points in view, each on its own row or on the row at its x.
    const double s = values->unitScale;
    // The view in the units of the key points: with a half width of 100 and a scale of 10, x runs
    // from -10 to 10.
    const teach::Range range{-halfWidth / s, halfWidth / s, -plot::kHalfHeight * zoom / s, plot::kHalfHeight * zoom / s};
    const std::vector<teach::KeyPoint> points = teach::KeyPointsOf(session.plotted, c, range, session);
    for (const teach::KeyPoint& point : points) {
        const double plotX = s * point.x;
        auto at = std::find_if(rows.begin(), rows.end(), [&](const Pending& p) { return SameX(p.row.plotX, plotX); });
        if (at == rows.end()) {
            // A point with no row at its x goes before the first row further right, or at the end,
            // which keeps the rows in ascending x: 13 lands between 10 and 20.
            at = std::find_if(rows.begin(), rows.end(), [&](const Pending& p) { return p.row.plotX > plotX; });
            Pending p;
            p.row.plotX = plotX;
            p.row.x = XText(plotX / perReadout, table.angle);
            // insert invalidates the old iterators, so the one it returns is kept for the lines
            // below.
            at = rows.insert(at, std::move(p));
        }
        at->named.push_back(&point);
        // One pole among the points at this x is enough to make the row undefined.
        at->pole = at->pole || point.pole;
    }

    // A column for each kept curve the plot area shows with it (one of the
    // same axes), numbered as kept; two for one with two values at an x.
    struct Kept {
        Values values;
        std::vector<double> poles; // in plot units
    };
    std::vector<Kept> kept;
    for (std::size_t k = 0; k < session.kept.size(); ++k) {
        const model::KeptCurve& curve = session.kept[k];
        const TopicEntry* entry = FindTopic(curve.topic);
        const bool typed = curve.topic == QLatin1String(own::kTopic);
        // The columns share one x, so a curve in degrees cannot stand beside one in plain units.
        if (!entry || !entry->descriptor || (typed ? curve.degrees : entry->angleAxis) != table.angle)
            continue;
        const FunctionDescriptor& d = entry->descriptor();
        // A typed function's slots are its parameters, as many as it has.
        auto f = std::make_shared<own::TypedFunction>();
        if (typed)
            *f = own::Read(curve.function, curve.degrees).function;
        const int inUse = typed ? static_cast<int>(f->slotParams.size()) : d.visibleSlots;
        Coefficients kc{};
        for (int i = 0; i < inUse && i < curve.texts.size() && i < model::kSlots; ++i)
            kc[static_cast<std::size_t>(i)] = model::SlotValueOf(curve.texts[i]);
        if (typed && f->Empty())
            continue;
        // f is passed as a copy of the pointer, not moved, because the key points below still read
        // it.
        std::optional<Values> v =
            typed ? std::optional<Values>(TypedValues(f, kc)) : CatalogueValues(curve.topic, kc, zoom);
        if (!v)
            continue;
        Kept column{std::move(*v), {}};
        // A kept curve can have a different scale from the curve on show, so its range and poles
        // use its own.
        const double ks = column.values.unitScale;
        const teach::Range keptRange{-halfWidth / ks, halfWidth / ks, -plot::kHalfHeight * zoom / ks,
                                     plot::kHalfHeight * zoom / ks};
        // Only the poles are taken: a kept curve adds no rows and no key point names. They are
        // stored in plot units to compare with a row's plotX.
        for (const teach::KeyPoint& p :
             typed ? own::KeyPointsOf(*f, kc, keptRange) : teach::KeyPointsOf(curve.topic, kc, keptRange))
            if (p.pole)
                column.poles.push_back(ks * p.x);
        // Numbered by its place among all kept curves, so a skipped one leaves a gap: "kept 1" may
        // be followed by "kept 3".
        const QString name = QStringLiteral("kept %1").arg(k + 1);
        // A fresh session with the kept function and its angle unit, so that the equation is not
        // written from what is typed now.
        model::Session keptShown;
        keptShown.function = curve.function;
        keptShown.degrees = curve.degrees;
        const QString equation = entry->texts   ? entry->texts(kc, keptShown).result
                                 : d.resultText ? d.resultText(kc)
                                                : QString();
        if (column.values.branches == 2)
            table.valueHeaders << name + QStringLiteral(" upper") << name + QStringLiteral(" lower");
        else
            table.valueHeaders << name;
        // One note per branch keeps valueNotes in step with valueHeaders.
        for (int b = 0; b < column.values.branches; ++b)
            table.valueNotes << equation;
        kept.push_back(std::move(column));
    }

    for (Pending& pending : rows) {
        Row& row = pending.row;
        int count = 0;
        row.values = ValueTexts(*values, row.plotX, pending.pole, count);
        for (const Kept& column : kept) {
            const bool pole = std::any_of(column.poles.begin(), column.poles.end(),
                                          [&](double x) { return SameX(x, row.plotX); });
            // The count of a kept curve is dropped: the names below depend on the values of the
            // curve on show.
            int ignored = 0;
            row.values << ValueTexts(column.values, row.plotX, pole, ignored);
        }
        QStringList names;
        for (const teach::KeyPoint* p : pending.named) {
            // A point the row's values do not show says where it is.
            const bool shownByRow = p->pole || (count == 1 && values->branches == 1 && !OffCurve(*p));
            // The name stands alone when the row already tells its y: at a pole, or for a point on
            // a curve of one branch with a value there. Otherwise the coordinates follow. YText
            // turns the sign back, so y = 3 with a scale of 10 goes in as -30 and reads "3.0".
            names << (shownByRow ? p->Name()
                                 : p->Name() + QStringLiteral(" (") + row.x + QStringLiteral(", ") +
                                       YText(-s * p->y) + QStringLiteral(")"));
        }
        row.keyPoint = names.join(QStringLiteral("; "));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Fewer than two points gives nothing, as the spacing divides by points - 1.
std::optional<audio::Sweep> SweepOf(const model::Session& session, int points)
{
    const Shown shown = ShownValues(session);
    if (!shown.values || points < 2)
        return std::nullopt;
    audio::Sweep sweep;
    const double halfWidth = plot::kHalfWidth * session.zoom;
    sweep.highest = plot::kHalfHeight * session.zoom / kPlotPerDivision;
    sweep.lowest = -sweep.highest;
    sweep.heights.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // Both edges are included: a half width of 100 and 5 points give -100, -50, 0, 50 and 100.
        const double plotX = -halfWidth + 2.0 * halfWidth * i / (points - 1);
        double out[2] = {0.0, 0.0};
        // An x without a value still takes an entry, an empty one, so that an index keeps standing
        // for the same place across the view.
        if (shown.values->at(plotX, out) > 0)
            sweep.heights.push_back(-out[0] / kPlotPerDivision);
        else
            sweep.heights.push_back(std::nullopt);
    }
    return sweep;
}

} // namespace table
