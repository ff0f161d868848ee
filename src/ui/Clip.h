#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>

namespace ui {

// Double-precision clipping done before anything reaches the painter, so
// coordinates such as 1e300 never meet QPainter's fixed-point rasteriser.

// The part of segment a-b inside rect, or nothing when it misses the rect or
// a coordinate is not finite.
std::optional<std::pair<QPointF, QPointF>> ClipSegment(QPointF a, QPointF b, const QRectF& rect);

} // namespace ui
