#include "ui/LineFill.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The stroker works in 26.6 fixed point, truncating, and a pixel is the whole
// part of a fixed-point value (an arithmetic shift, so that it floors).
int Fixed(double v)
{
    return static_cast<int>(v * 64.0);
}
int PixelOf(int fixed)
{
    return fixed >> 6;
}

bool WholeTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
}

} // namespace

LineFill::LineFill(const QPainter& painter, const QColor& colour)
{
    const QTransform& t = painter.deviceTransform();
    possible_ = colour.alpha() == 255 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                !painter.testRenderHint(QPainter::Antialiasing) && WholeTranslation(t);
    offset_ = QPointF(t.dx(), t.dy());
}

bool LineFill::Cover(const QLineF& line, QRect& cover) const
{
    const bool horizontal = line.y1() == line.y2();
    if (!possible_ || (!horizontal && line.x1() != line.x2()))
        return false;
    // The rule holds in device pixels; the offset is whole pixels.
    const QLineF device = line.translated(offset_);
    constexpr double kLimit = 1e6; // well inside the fixed-point range
    for (double v : {device.x1(), device.y1(), device.x2(), device.y2()})
        if (!(std::abs(v) < kLimit))
            return false;
    const int a = Fixed(horizontal ? device.x1() : device.y1());
    const int b = Fixed(horizontal ? device.x2() : device.y2());
    if (a == b)
        return false;
    const int across = PixelOf(Fixed(horizontal ? device.y1() : device.x1()));
    const int from = PixelOf(std::min(a, b));
    const int to = PixelOf(std::max(a, b));
    cover =
        horizontal ? QRect(QPoint(from, across), QPoint(to, across)) : QRect(QPoint(across, from), QPoint(across, to));
    cover.translate(-static_cast<int>(offset_.x()), -static_cast<int>(offset_.y()));
    return true;
}

} // namespace ui
