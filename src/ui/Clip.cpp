#include "ui/Clip.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

bool Inside(QPointF p, const QRectF& rect)
{
    return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top() && p.y() <= rect.bottom();
}

QPointF Clamped(QPointF p, const QRectF& rect)
{
    return {std::clamp(p.x(), rect.left(), rect.right()), std::clamp(p.y(), rect.top(), rect.bottom())};
}

// The other coordinate of the point of line e-o whose coordinate `along`
// (x when horizontal is true) is `at`. It is interpolated from whichever end
// lies nearer to `at`: from a far end (1e266 plot units away, say) the few
// units that matter would drown in that end's rounding. Half differences
// keep every step finite for ends anywhere in the double range.
double Across(QPointF e, QPointF o, double at, bool horizontal)
{
    auto along = [horizontal](QPointF p) { return horizontal ? p.x() : p.y(); };
    auto other = [horizontal](QPointF p) { return horizontal ? p.y() : p.x(); };
    const bool fromE = std::abs(at - along(e)) <= std::abs(at - along(o));
    const QPointF base = fromE ? e : o;
    const QPointF far = fromE ? o : e;
    const double t = (0.5 * at - 0.5 * along(base)) / (0.5 * along(far) - 0.5 * along(base));
    return other(base) + 2.0 * (t * (0.5 * other(far) - 0.5 * other(base)));
}

// Where the segment from e (outside rect) towards o enters the rect: on the
// edge that e lies beyond and that the segment crosses last. Each crossing's
// place along the segment is measured from both ends, and compared by the
// measure taken from the nearer end, which keeps its precision.
QPointF Entry(QPointF e, QPointF o, const QRectF& rect)
{
    struct Crossing {
        double fromE = 0.0; // 0 at e, 1 at o
        double fromO = 0.0; // 0 at o, 1 at e
        double at = 0.0;
        bool vertical = false; // on a vertical edge (x = at)
        bool found = false;
    };
    // c lies later along the segment (nearer o) than best.
    auto later = [](const Crossing& c, const Crossing& best) {
        if (!best.found)
            return true;
        if (c.fromE <= 0.5 && best.fromE <= 0.5)
            return c.fromE > best.fromE;
        if (c.fromE > 0.5 && best.fromE > 0.5)
            return c.fromO < best.fromO;
        return c.fromE > best.fromE;
    };
    Crossing best;
    auto consider = [&](double at, bool vertical) {
        const double ec = vertical ? e.x() : e.y();
        const double oc = vertical ? o.x() : o.y();
        const double half = 0.5 * oc - 0.5 * ec;
        if (half == 0.0)
            return;
        const Crossing c{(0.5 * at - 0.5 * ec) / half, (0.5 * at - 0.5 * oc) / -half, at, vertical, true};
        if (later(c, best))
            best = c;
    };
    if (e.x() < rect.left())
        consider(rect.left(), true);
    else if (e.x() > rect.right())
        consider(rect.right(), true);
    if (e.y() < rect.top())
        consider(rect.top(), false);
    else if (e.y() > rect.bottom())
        consider(rect.bottom(), false);
    if (!best.found)
        return Clamped(e, rect);
    const QPointF point =
        best.vertical ? QPointF(best.at, Across(e, o, best.at, true)) : QPointF(Across(e, o, best.at, false), best.at);
    // Rounding may leave the interpolated coordinate a hair beyond the rect.
    return Clamped(Finite(point) ? point : e, rect);
}

} // namespace

std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF& rect)
{
    if (!Finite(a) || !Finite(b))
        return std::nullopt;
    // Most segments lie inside, and come out as they are: without divisions.
    if (Inside(a, rect) && Inside(b, rect))
        return std::make_pair(a, b);
    // Whether any part shows: Liang-Barsky on half differences, which cannot
    // overflow even for end points near the double limit; the parameter then
    // runs over [0, 2] instead of [0, 1].
    const double dx = b.x() * 0.5 - a.x() * 0.5;
    const double dy = b.y() * 0.5 - a.y() * 0.5;
    double s0 = 0.0;
    double s1 = 2.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return std::nullopt;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0.0) {
            if (r > s1)
                return std::nullopt;
            s0 = std::max(s0, r);
        } else {
            if (r < s0)
                return std::nullopt;
            s1 = std::min(s1, r);
        }
    }
    // The parameters above lose their precision for far-away ends, so the
    // visible ends are not taken from them: an end inside stays as it is, an
    // end outside moves along the segment onto the edge where it enters,
    // computed from the edge outright.
    const QPointF first = Inside(a, rect) ? a : Entry(a, b, rect);
    const QPointF second = Inside(b, rect) ? b : Entry(b, a, rect);
    return std::make_pair(first, second);
}

} // namespace ui
