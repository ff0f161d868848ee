/*
 * Describes four ways of giving a straight line and plots each through the common procedure
 * PlotFunction. LineForm fills in what the forms share; each descriptor function then adds its
 * label text and its way of drawing, builds the descriptor once on first use and returns that same
 * object afterwards. Point-slope and slope-intercept lines are swept from an ordinate function,
 * the two-point line is swept unless it is vertical, and the segment is drawn straight from its
 * two ends. Ordinates are in plot units, ten to a unit, negated because y grows downwards there.
 */
#include "app/FunctionWindow.h"
#include "functions/Catalogue.h"
#include "functions/PlotProcedure.h"
#include "plot/PlotArea.h"

#include <cmath>

namespace {

// The labels write each sign as separate text with its own spaces, so the number itself must come
// without one.
QString Magnitude(double v) { return Text(std::abs(v)); }

// ---- Point and slope: m, x1, y1 ---------------------------------------------

double PointSlopeOrdinate(const Coefficients& c, double x) { return -10.0 * (c[0] * (x - c[1]) + c[2]); }

// With m = 2, x1 = 3 and y1 = -4 the label reads "y + 4 = 2(x - 3)". A zero y1 drops its term, and
// a zero x1 drops the brackets, leaving "2x".
QString PointSlopeResult(const Coefficients& c)
{
    const double m = c[0];
    const double x1 = c[1];
    const double y1 = c[2];
    // The point's coordinates appear subtracted, so a negative one shows a plus.
    const QString sy = y1 < 0.0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    const QString sx = x1 < 0.0 ? QStringLiteral(" + ") : QStringLiteral(" - ");
    QString result = QStringLiteral("y");
    result += y1 != 0.0 ? sy + Magnitude(y1) + QStringLiteral(" = ") : QStringLiteral(" = ");
    // A zero slope makes the right side 0 whatever x1 is, so y1 = 5 gives "y - 5 = 0".
    if (m == 0.0)
        result += QLatin1Char('0');
    else if (x1 != 0.0)
        result += Text(m) + QStringLiteral("(x") + sx + Magnitude(x1) + QLatin1Char(')');
    else
        result += Text(m) + QLatin1Char('x');
    return result;
}

// ---- Slope and y-intercept: m, b --------------------------------------------

double SlopeInterceptOrdinate(const Coefficients& c, double x) { return -10.0 * (c[0] * x + c[1]); }

QString SlopeInterceptResult(const Coefficients& c)
{
    const double m = c[0];
    const double b = c[1];
    // Without this case both terms below would be skipped and nothing would follow the equals
    // sign.
    if (m == 0.0 && b == 0.0)
        return QStringLiteral("y = 0");
    // A positive b takes a plus only after an x term: m = 2, b = 3 gives "y = 2x + 3", while m =
    // 0, b = 3 gives "y = 3".
    const QString sb = b < 0.0 ? QStringLiteral(" - ") : m == 0.0 ? QString() : QStringLiteral(" + ");
    QString result = QStringLiteral("y = ");
    if (m != 0.0)
        result += Text(m) + QLatin1Char('x');
    if (b != 0.0)
        result += sb + Magnitude(b);
    return result;
}

// ---- Two points and the segment: x1, y1, x2, y2 -----------------------------

// The equation through (x1, y1) and (x2, y2), as both forms write it; the
// two-point form alone writes "y = 0" when all four are 0.
QString TwoPointEquation(const Coefficients& c, bool zeroWhenAllZero)
{
    // The points (1, 2) and (3, 4) give "y - 2 = (x - 1)(4 - 2)/(3 - 1)": the differences are
    // written out, not worked out.
    const double x1 = c[0];
    const double y1 = c[1];
    const double x2 = c[2];
    const double y2 = c[3];
    if (zeroWhenAllZero && x1 == 0.0 && y1 == 0.0 && x2 == 0.0 && y2 == 0.0)
        return QStringLiteral("y = 0");
    // s0, s1: signs of the subtracted x1 and y1; s2, s3: leading signs of x2, y2.
    const QString s0 = x1 >= 0.0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    const QString s1 = y1 >= 0.0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    // x2 and y2 stand first in their brackets, so a positive one shows no sign.
    const QString s2 = x2 < 0.0 ? QStringLiteral(" - ") : QString();
    const QString s3 = y2 < 0.0 ? QStringLiteral(" - ") : QString();

    QString result = QStringLiteral("y");
    result += y1 != 0.0 ? s1 + Magnitude(y1) + QStringLiteral(" = ") : QStringLiteral(" = ");
    result += x1 == 0.0 ? QStringLiteral("x") : QStringLiteral("(x") + s0 + Magnitude(x1) + QLatin1Char(')');
    if (y1 != 0.0 || y2 != 0.0) {
        result += QLatin1Char('(');
        if (y2 != 0.0)
            result += s3 + Magnitude(y2);
        if (y1 != 0.0)
            result += s1 + Magnitude(y1);
        result += QStringLiteral(")/");
    } else {
        result += QLatin1Char('/');
    }
    // The divisor x2 - x1 needs brackets only when both parts are shown; x1 = 0 and x2 = 3 end the
    // label in "/3".
    if (x1 == 0.0 && x2 != 0.0)
        result += s2 + Magnitude(x2);
    if (x2 == 0.0 && x1 != 0.0)
        result += s0 + Magnitude(x1);
    if (x1 != 0.0 && x2 != 0.0)
        result += QLatin1Char('(') + s2 + Magnitude(x2) + s0 + Magnitude(x1) + QLatin1Char(')');
    return result;
}

QString TwoPointResult(const Coefficients& c) { return TwoPointEquation(c, true); }
QString SegmentResult(const Coefficients& c) { return TwoPointEquation(c, false); }

// Divides by x2 - x1, so equal x values must not get here; TwoPointVertical sends them to
// DrawVerticalLine instead.
double TwoPointOrdinate(const Coefficients& c, double x)
{
    return -10.0 * ((x - c[0]) * (c[3] - c[1]) / (c[2] - c[0]) + c[1]);
}

// With x2 = x1 there is no slope to sweep: the line is vertical.
bool TwoPointVertical(const Coefficients& c) { return c[2] == c[0]; }

void DrawVerticalLine(FunctionWindow& w, const Coefficients& c)
{
    // Plot units, like the swept lines: x1 = 3 lies at 30 at every zoom. The height of 120 times
    // the zoom matches the vertical range that the sampled curves are tested against.
    const double x = 10.0 * c[0];
    const double limit = 120.0 * w.zoomFactor;
    w.plotArea.picPlot->DrawLine(QPointF(x, -limit), QPointF(x, limit), plot::kCyan);
}

// The segment's ends are scaled with the zoom, so that the segment keeps its
// place and length on the screen while the grid under it changes.
void DrawSegment(FunctionWindow& w, const Coefficients& c)
{
    // At zoom 2 an end at x = 5 goes to 100 instead of 50, while the swept width also doubles from
    // 180 to 360 on each side.
    const double s = 10.0 * w.zoomFactor;
    w.plotArea.picPlot->DrawLine(QPointF(s * c[0], -s * c[1]), QPointF(s * c[2], -s * c[3]), plot::kCyan);
}

FunctionDescriptor LineForm(const char* topic, const char* formName, const char* generalForm,
                            std::vector<QString> names, std::vector<int> defaults)
{
    FunctionDescriptor d;
    d.topic = topic;
    d.title = QStringLiteral("Line:") + QChar(13) + QLatin1String(formName);
    d.generalForm = QLatin1String(generalForm);
    d.xLegend = QStringLiteral("X:  1 unit/division");
    d.yLegend = QStringLiteral("Y:  1 unit/division");
    // The slot count is taken before names is moved from on the next line; afterwards its size
    // could no longer be relied on.
    d.visibleSlots = static_cast<int>(names.size());
    d.names = std::move(names);
    // Every line form resets the slots, which empties the name boxes anyway.
    d.clearNameBoxes = false;
    d.alwaysReset = true;
    // One scale for each default, sized before defaults is moved away below. SetUp indexes both
    // lists together, so they must have equal lengths.
    d.defaultTextScale.assign(defaults.size(), 0.1);
    d.defaults = std::move(defaults);
    d.theoryKey = QLatin1String(topic);
    return d;
}

const char* const kTwoPointForm = "y - y1 = (x - x1)(y2 - y1)/(x2 - x1)";

} // namespace

const FunctionDescriptor& LinePointSlopeDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor line = LineForm("LinePS", "Point-Slope Form", "y - y1 = m(x - x1)",
                                           {QStringLiteral("m ="), QStringLiteral("x1 ="), QStringLiteral("y1 =")},
                                           {10, 10, 10});
        line.resultText = PointSlopeResult;
        line.ordinate = PointSlopeOrdinate;
        return line;
    }();
    return d;
}

void PlotLinePointSlope(FunctionWindow& w) { PlotFunction(w, LinePointSlopeDescriptor()); }

const FunctionDescriptor& LineSlopeInterceptDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor line = LineForm("LineSYI", "Slope Y-Intercept Form", "y = m.x + b",
                                           {QStringLiteral("m ="), QStringLiteral("b =")}, {10, 10});
        line.resultText = SlopeInterceptResult;
        line.ordinate = SlopeInterceptOrdinate;
        return line;
    }();
    return d;
}

void PlotLineSlopeIntercept(FunctionWindow& w) { PlotFunction(w, LineSlopeInterceptDescriptor()); }

const FunctionDescriptor& LineTwoPointDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor line = LineForm(
            "LineTP", "Two-Point Form", kTwoPointForm,
            {QStringLiteral("x1 ="), QStringLiteral("y1 ="), QStringLiteral("x2 ="), QStringLiteral("y2 =")},
            {10, 10, -10, -10});
        line.resultText = TwoPointResult;
        line.ordinate = TwoPointOrdinate;
        // Setting both draw and drawsInstead makes the choice depend on the coefficients: x1 = x2
        // draws the vertical line, other values sweep TwoPointOrdinate.
        line.draw = DrawVerticalLine;
        line.drawsInstead = TwoPointVertical;
        return line;
    }();
    return d;
}

void PlotLineTwoPoint(FunctionWindow& w) { PlotFunction(w, LineTwoPointDescriptor()); }

const FunctionDescriptor& LineSegmentDescriptor()
{
    static const FunctionDescriptor d = [] {
        // The scroll values become -5 and 5 through the scale of 0.1, so the first segment runs
        // from (-5, -5) to (5, 5).
        FunctionDescriptor line = LineForm(
            "LineSegment", "Line Segment Form", kTwoPointForm,
            {QStringLiteral("x1 ="), QStringLiteral("y1 ="), QStringLiteral("x2 ="), QStringLiteral("y2 =")},
            {-50, -50, 50, 50});
        line.resultText = SegmentResult;
        // No ordinate is set, so draw must apply to all coefficients. Adding a drawsInstead that
        // can be false would make the sweep call a null pointer.
        line.draw = DrawSegment;
        return line;
    }();
    return d;
}

void PlotLineSegment(FunctionWindow& w) { PlotFunction(w, LineSegmentDescriptor()); }
