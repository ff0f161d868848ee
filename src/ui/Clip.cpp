#include "ui/Clip.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

} // namespace

std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF& rect)
{
    if (!Finite(a) || !Finite(b))
        return std::nullopt;
    // Half differences cannot overflow even for end points near the double
    // limit; the parameter s then runs over [0, 2] instead of [0, 1].
    const double dx = b.x() * 0.5 - a.x() * 0.5;
    const double dy = b.y() * 0.5 - a.y() * 0.5;
    double s0 = 0.0;
    double s1 = 2.0;
    int edge0 = -1; // the edge that cut each end, if any
    int edge1 = -1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    // Most segments lie inside. When no edge can cut either end (every r
    // below would be at most 0 or at least 2), the loop would return the ends
    // as they are: do so without its divisions.
    bool inside = true;
    for (int k = 0; k < 4 && inside; ++k)
        inside = q[k] >= 0.0 && (p[k] <= 0.0 || q[k] >= 2.0 * p[k]);
    if (inside)
        return std::make_pair(a, b);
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
            if (r > s0) {
                s0 = r;
                edge0 = k;
            }
        } else {
            if (r < s0)
                return std::nullopt;
            if (r < s1) {
                s1 = r;
                edge1 = k;
            }
        }
    }
    const double edges[4] = {rect.left(), rect.right(), rect.top(), rect.bottom()};
    auto at = [&](double s, int edge) {
        if (edge < 0)
            return s == 0.0 ? a : b;
        QPointF point(a.x() + s * dx, a.y() + s * dy);
        // Far-away ends lose the precision of the parameter; the cut edge
        // itself is known exactly, and so is a coordinate that never changes.
        if (edge < 2)
            point.setX(edges[edge]);
        else
            point.setY(edges[edge]);
        if (dx == 0.0)
            point.setX(a.x());
        if (dy == 0.0)
            point.setY(a.y());
        point.setX(std::clamp(point.x(), rect.left(), rect.right()));
        point.setY(std::clamp(point.y(), rect.top(), rect.bottom()));
        return point;
    };
    return std::make_pair(at(s0, edge0), at(s1, edge1));
}

} // namespace ui
