#pragma once

#include <QColor>
#include <QLineF>
#include <QRect>

class QPainter;

namespace ui {

// One-pixel lines cost the painter's stroker a step per pixel. A horizontal
// or vertical one covers a rectangle of pixels, which can be filled at once
// instead, with exactly the same pixels, wherever the device is not scaled.

// Whether lines of this colour may be filled in this painter: an opaque
// colour, and a device transform that at most moves by whole pixels.
bool CanFillLines(const QPainter& painter, const QColor& colour);

// The pixels, in the painter's logical coordinates, that the stroker covers
// for a one-pixel line, when the line is horizontal or vertical. False for
// any other line and for one that the stroker draws as a point or not at all
// (both ends within one of its fixed-point steps): those are left to it.
bool AxisAlignedCover(const QPainter& painter, const QLineF& line, QRect& cover);

} // namespace ui
