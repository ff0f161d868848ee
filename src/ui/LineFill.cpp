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

// The same scale across and down, and not a whole number: there the
// stroker's widths vary. At whole scales they do not, and it keeps them.
double FractionalScale(const QTransform& t)
{
    const double s = t.m11();
    const bool fractional =
        t.type() == QTransform::TxScale && s == t.m22() && s > 0.0 && std::isfinite(s) && s != std::round(s);
    return fractional ? s : 0.0;
}

// The pixels the stroker covers for a horizontal or vertical one-pixel line
// on an unscaled device; false for any other line and for one it draws as a
// point or not at all (both ends within one of its fixed-point steps).
bool StrokedPixels(const QLineF& line, QRect& pixels)
{
    const bool horizontal = line.y1() == line.y2();
    if (!horizontal && line.x1() != line.x2())
        return false;
    constexpr double kLimit = 1e6; // well inside the fixed-point range
    for (double v : {line.x1(), line.y1(), line.x2(), line.y2()})
        if (!(std::abs(v) < kLimit))
            return false;
    const int a = Fixed(horizontal ? line.x1() : line.y1());
    const int b = Fixed(horizontal ? line.x2() : line.y2());
    if (a == b)
        return false;
    const int across = PixelOf(Fixed(horizontal ? line.y1() : line.x1()));
    const int from = PixelOf(std::min(a, b));
    const int to = PixelOf(std::max(a, b));
    pixels =
        horizontal ? QRect(QPoint(from, across), QPoint(to, across)) : QRect(QPoint(across, from), QPoint(across, to));
    return true;
}

} // namespace

int DeviceEdge(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

int DeviceWidth(double scale)
{
    return std::max(1, DeviceEdge(scale));
}

LineFill::LineFill(const QPainter& painter, const QColor& colour)
{
    const QTransform& t = painter.deviceTransform();
    const bool plain = colour.alpha() == 255 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                       !painter.testRenderHint(QPainter::Antialiasing);
    if (const double s = FractionalScale(t); s > 0.0) {
        possible_ = plain;
        scale_ = s;
    } else {
        possible_ = plain && WholeTranslation(t);
    }
    offset_ = QPointF(t.dx(), t.dy());
}

QPen LineFill::OnePixelPen(const QPainter& painter, const QColor& colour)
{
    const double s = FractionalScale(painter.deviceTransform());
    if (s == 0.0)
        return QPen(colour, 1);
    QPen pen(colour, DeviceWidth(s), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

bool LineFill::Cover(const QLineF& line, QRectF& cover) const
{
    if (scale_ == 1.0) {
        QRect pixels;
        if (!Cover(line, pixels))
            return false;
        cover = QRectF(pixels);
        return true;
    }
    // The logical pixels the line covers, by the rule of an unscaled device,
    // then the device pixels: across, a whole width around the centre of the
    // pixel row (or column) the line runs through; along, from the device
    // edge of its first pixel to that of its last.
    QRect pixels;
    if (!possible_ || !StrokedPixels(line, pixels))
        return false;
    const bool horizontal = line.y1() == line.y2();
    const int width = DeviceWidth(scale_);
    const double offsetAcross = horizontal ? offset_.y() : offset_.x();
    const double offsetAlong = horizontal ? offset_.x() : offset_.y();
    const int across = horizontal ? pixels.top() : pixels.left();
    const int start = DeviceEdge((across + 0.5) * scale_ + offsetAcross - width / 2.0);
    const int first = DeviceEdge((horizontal ? pixels.left() : pixels.top()) * scale_ + offsetAlong);
    const int last = DeviceEdge(((horizontal ? pixels.right() : pixels.bottom()) + 1) * scale_ + offsetAlong);
    const QRectF device =
        horizontal ? QRectF(first, start, last - first, width) : QRectF(start, first, width, last - first);
    cover = QRectF((device.topLeft() - offset_) / scale_, device.size() / scale_);
    return true;
}

bool LineFill::Cover(const QLineF& line, QRect& cover) const
{
    // The rule holds in device pixels; the offset is whole pixels.
    if (!possible_ || scale_ != 1.0 || !StrokedPixels(line.translated(offset_), cover))
        return false;
    cover.translate(-static_cast<int>(offset_.x()), -static_cast<int>(offset_.y()));
    return true;
}

} // namespace ui
