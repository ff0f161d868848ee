#include "PlainPainter.h"

#include "ui/LineFill.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace plain {

QImage BlankPicture(const ui::DisplayList& list, QSize devicePixels, qreal devicePixelRatio)
{
    QImage image(devicePixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(list.background);
    return image;
}

void Draw(QPainter& painter, const ui::DisplayList& list)
{
    using Kind = ui::DisplayList::Primitive::Kind;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (!list.base.isNull())
        painter.drawImage(QPointF(0, 0), list.base);
    const QPointF centre(0.5, 0.5);
    // At a fractional device pixel ratio a one-pixel line is, by design, a
    // whole number of device pixels wide: horizontal and vertical ones are
    // those rectangles, not strokes.
    const double scale = painter.deviceTransform().m22();
    const bool fractional = scale != std::round(scale);
    for (const ui::DisplayList::Primitive& primitive : list.primitives) {
        const ui::DisplayList::Scale& scale = list.scales[primitive.scale];
        const QPointF* points = list.points.data() + primitive.first;
        auto pixel = [&](QPointF user) { return ui::DesignPixelOf(scale, list.designSize, user); };
        const QColor colour = QColor::fromRgba(primitive.colour);
        switch (primitive.kind) {
        case Kind::Lines: {
            painter.setPen(ui::LineFill::OnePixelPen(painter, colour));
            const ui::LineFill fill(painter, colour);
            for (std::uint32_t k = 0; k < primitive.count; ++k) {
                const QLineF line(pixel(points[k]) + centre, pixel(points[k + 1]) + centre);
                QRectF cover;
                if (fractional && fill.Cover(line, cover))
                    painter.fillRect(cover, colour);
                else
                    painter.drawLine(line);
            }
            break;
        }
        case Kind::Circle:
        case Kind::FilledCircle: {
            const double across = scale.width == 0.0 ? 1.0 : list.designSize.width() / scale.width;
            const double radius = points[1].x() * across;
            painter.setPen(ui::LineFill::OnePixelPen(painter, colour));
            painter.setBrush(primitive.kind == Kind::FilledCircle ? QBrush(QColor::fromRgba(primitive.fill))
                                                                  : QBrush(Qt::NoBrush));
            painter.drawEllipse(pixel(points[0]) + centre, radius, radius);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case Kind::Text: {
            const ui::DisplayList::Text& run = list.texts[primitive.count];
            painter.setFont(run.font);
            painter.setPen(colour);
            const QPointF at = pixel(points[0]);
            painter.drawText(QPointF(at.x(), at.y() + QFontMetricsF(run.font).ascent()), run.text);
            break;
        }
        }
    }
}

QImage Picture(const ui::DisplayList& list, QSize devicePixels, qreal devicePixelRatio)
{
    QImage image = BlankPicture(list, devicePixels, devicePixelRatio);
    QPainter painter(&image);
    Draw(painter, list);
    return image;
}

} // namespace plain
