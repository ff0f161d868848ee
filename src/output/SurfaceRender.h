#pragma once

#include "output/Picture.h"
#include "ui/Surface.h"

#include <QPainter>

namespace output {

// A surface's picture through the painter, at the surface's size in design
// pixels.
inline void RenderSurface(QPainter& painter, ui::Surface& surface, const Recolour& recolour)
{
    QImage image = surface.Image();
    if (recolour) {
        image = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = recolour(QColor(row[x])).rgb();
        }
    }
    painter.drawImage(QRectF(0, 0, surface.width(), surface.height()), image);
}

} // namespace output
