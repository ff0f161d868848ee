#include "ui/TextRuns.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// The painter's own bound on the glyphs it caches, in device pixels, which
// may be moved by the same variable the toolkit reads.
int LargestCachedGlyph()
{
    const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return set > 0 ? set : 64;
}

// Room around a run's outlines for the coverage of their edges.
constexpr int kMarginPixels = 2;

} // namespace

bool TextRuns::DrawnAsOutlines(const QPainter& painter, const QFont& font)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale)
        return false;
    // The size the font engine is made at: the font's pixel size, or its
    // points at the device's resolution.
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
    const double largest = LargestCachedGlyph();
    return pixels * pixels * std::abs(device.determinant()) >= largest * largest;
}

void TextRuns::Draw(QPainter& painter, QPointF baseline, const QString& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    // Antialiased text filled by its outlines is composited as the run's
    // picture is; the other ways of drawing it are not.
    const bool kept = DrawnAsOutlines(painter, font) && painter.testRenderHint(QPainter::TextAntialiasing) &&
                      !painter.testRenderHint(QPainter::Antialiasing) && colour.alpha() == 255 &&
                      painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                      painter.opacity() == 1.0 && !(font.styleStrategy() & QFont::NoAntialias);
    const QPointF device = painter.deviceTransform().map(baseline);
    const Run* run = kept ? Made(painter, baseline, device, text, font, colour) : nullptr;
    if (!run) {
        painter.drawText(baseline, text);
        return;
    }
    const QPoint corner = QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))) +
                          run->fromPixel;
    painter.save();
    // Device pixels, one to one: the picture is copied, not resampled.
    const double ratio = painter.device()->devicePixelRatio();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.drawImage(corner, run->coverage);
    painter.restore();
}

const TextRuns::Run* TextRuns::Made(QPainter& painter, QPointF baseline, QPointF device, const QString& text,
                                    const QFont& font, const QColor& colour)
{
    const QTransform transform = painter.deviceTransform();
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const QPointF within = device - whole;
    // The outlines' coverage depends on the scale and on where the baseline
    // falls within its device pixel, not on which pixel that is.
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5\x1f%6\x1f%7")
                            .arg(text, font.key(), QString::number(colour.rgba(), 16))
                            .arg(transform.m11(), 0, 'g', 17)
                            .arg(transform.m22(), 0, 'g', 17)
                            .arg(within.x(), 0, 'g', 17)
                            .arg(within.y(), 0, 'g', 17);
    if (Run* found = runs_.object(key)) {
        found->drawnIn = drawing_;
        return found;
    }
    const QFontMetricsF metrics(font, painter.device());
    const QRectF logical = metrics.boundingRect(text).united(
        QRectF(0.0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()));
    const QRectF pixels = QTransform::fromScale(transform.m11(), transform.m22()).mapRect(logical).translated(within);
    const QPoint from(static_cast<int>(std::floor(pixels.left())) - kMarginPixels,
                      static_cast<int>(std::floor(pixels.top())) - kMarginPixels);
    const QSize size(static_cast<int>(std::ceil(pixels.right())) + kMarginPixels - from.x(),
                     static_cast<int>(std::ceil(pixels.bottom())) + kMarginPixels - from.y());
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.isEmpty() || bytes > runs_.maxCost())
        return nullptr;
    auto run = std::make_unique<Run>();
    run->fromPixel = from;
    run->drawnIn = drawing_;
    run->coverage = QImage(size, QImage::Format_ARGB32_Premultiplied);
    run->coverage.setDevicePixelRatio(painter.device()->devicePixelRatio());
    run->coverage.setDotsPerMeterX(qRound(painter.device()->logicalDpiX() / 0.0254));
    run->coverage.setDotsPerMeterY(qRound(painter.device()->logicalDpiY() / 0.0254));
    run->coverage.fill(Qt::transparent);
    {
        QPainter out(&run->coverage);
        out.setRenderHints(painter.renderHints());
        out.setFont(font);
        out.setPen(colour);
        // The painter's own transformation, moved by whole device pixels to
        // the picture's corner: the same baseline lands on the same place
        // within its pixel.
        const QPointF shift = (whole + QPointF(from)) / run->coverage.devicePixelRatio();
        out.setWorldTransform(painter.worldTransform() * QTransform::fromTranslate(-shift.x(), -shift.y()));
        out.drawText(baseline, text);
    }
    run->coverage.setDevicePixelRatio(1.0);
    const Run* made = run.get();
    runs_.insert(key, run.release(), static_cast<int>(std::min<qint64>(bytes, runs_.maxCost())));
    return made;
}

void TextRuns::DrawingDone()
{
    const QList<QString> keys = runs_.keys();
    for (const QString& key : keys)
        if (runs_.object(key)->drawnIn + 1 < drawing_)
            runs_.remove(key);
    ++drawing_;
}

} // namespace ui
