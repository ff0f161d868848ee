#pragma once

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRect>

class QPainter;

namespace ui {

// One-pixel lines cost the painter's stroker a step per pixel. A horizontal
// or vertical one covers a rectangle of pixels, which can be filled at once
// instead, with exactly the same pixels, wherever the device is not scaled.
//
// On a device scaled by a fraction (a screen at 1.25, 1.5 or 1.75 device
// pixels a pixel) the stroker's lines come out one device pixel wide in some
// places and two in others. There a one-pixel line is a whole number of
// device pixels wide everywhere, the nearest to the scale: horizontal and
// vertical ones are filled as such rectangles around the pixel centres they
// run through, and the others are stroked with a pen of that device width.
class LineFill {
public:
    // For lines of one colour in one painter: they may be filled when the
    // colour is opaque and the painter at most moves by whole pixels, or
    // scales by a fraction and moves by any amount.
    LineFill(const QPainter& painter, const QColor& colour);

    // The pixels, in the painter's logical coordinates, that the stroker
    // covers for a one-pixel line, when the line is horizontal or vertical.
    // False when filling is not possible here, for any other line, and for a
    // line that the stroker draws as a point or not at all (both ends within
    // one of its fixed-point steps): those are left to it.
    bool Cover(const QLineF& line, QRect& cover) const;
    // The same, on any device where filling is possible: on one scaled by a
    // fraction, a rectangle of whole device pixels, in logical coordinates.
    bool Cover(const QLineF& line, QRectF& cover) const;

    // The pen for one-pixel lines that are not filled, in a painter.
    static QPen OnePixelPen(const QPainter& painter, const QColor& colour);

private:
    bool possible_ = false;
    QPointF offset_;     // logical to device pixels
    double scale_ = 1.0; // device pixels a logical pixel
};

// Device pixels are whole: an edge at v starts at the pixel whose centre is
// at or after it.
int DeviceEdge(double v);
// The width in device pixels of a one-pixel line at a scale.
int DeviceWidth(double scale);

} // namespace ui
