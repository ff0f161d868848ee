#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>

class QPainter;

namespace ui {

// One-pixel lines cost the painter's stroker a step per pixel. A horizontal
// or vertical one covers a rectangle of pixels, which can be filled at once
// instead, with exactly the same pixels, wherever the device is not scaled.
class LineFill {
public:
    // For lines of one colour in one painter: they may be filled when the
    // colour is opaque and the painter at most moves by whole pixels.
    LineFill(const QPainter& painter, const QColor& colour);

    // The pixels, in the painter's logical coordinates, that the stroker
    // covers for a one-pixel line, when the line is horizontal or vertical.
    // False when filling is not possible here, for any other line, and for a
    // line that the stroker draws as a point or not at all (both ends within
    // one of its fixed-point steps): those are left to it.
    bool Cover(const QLineF& line, QRect& cover) const;

private:
    bool possible_ = false;
    QPointF offset_; // logical to device pixels
};

} // namespace ui
