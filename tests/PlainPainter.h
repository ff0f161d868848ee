#pragma once

// The plain painter's drawing of a display list: what QPainter draws when it
// is handed the same primitives one by one, straight into an image, with no
// batching, no filled shortcuts and no clipping of its own. It is the
// reference the surface's optimised drawing must equal pixel for pixel, and
// the floor its speed is measured against.

#include "ui/DisplayList.h"

#include <QImage>

class QPainter;

namespace plain {

// An image of the given device size and ratio, in the list's background.
QImage BlankPicture(const ui::DisplayList& list, QSize devicePixels, qreal devicePixelRatio);

// Draws the list's base picture and primitives into painter, whose logical
// coordinates are the list's design pixels: a line of the design is a
// drawLine with the program's one-pixel pen through the pixel centres, a
// circle a drawEllipse, a text a drawText. (At a fractional device pixel
// ratio the program's one-pixel lines are a whole number of device pixels
// wide by design; there a horizontal or vertical one is that rectangle.)
void Draw(QPainter& painter, const ui::DisplayList& list);

// BlankPicture, then Draw.
QImage Picture(const ui::DisplayList& list, QSize devicePixels, qreal devicePixelRatio);

} // namespace plain
