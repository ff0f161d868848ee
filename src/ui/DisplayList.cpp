#include "ui/DisplayList.h"

#include "ui/LineFill.h"
#include "ui/TextRuns.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A large disc is filled row by row; at a very fine device resolution (a
// printer's) the rows are made no finer than this many over the design height.
constexpr double kMostDiscRows = 16384.0;

// Well above the rasteriser's fixed-point step (1/65536 of a pixel) and the
// rounding of a line's widened ends.
constexpr double kNearCentre = 1.0 / 1024.0;

std::uint32_t PointsOf(const DisplayList::Primitive& primitive)
{
    switch (primitive.kind) {
    case DisplayList::Primitive::Kind::Lines:
        return primitive.count + 1;
    case DisplayList::Primitive::Kind::Circle:
    case DisplayList::Primitive::Kind::FilledCircle:
        return 2;
    case DisplayList::Primitive::Kind::Text:
        return 1;
    }
    return 0;
}

// The base picture in other colours, each distinct colour mapped once.
QImage Recoloured(const QImage& image, const Recolour& recolour)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, QRgb> mapped;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            auto it = mapped.find(row[x]);
            if (it == mapped.end())
                it = mapped.insert(row[x], recolour(QColor::fromRgb(row[x])).rgb());
            row[x] = *it;
        }
    }
    return out;
}

} // namespace

QRectF ClipRectOf(const DisplayList::Scale& scale, QSize size)
{
    const QPointF a = UserOf(scale, size, QPointF(-1, -1));
    const QPointF b = UserOf(scale, size, QPointF(size.width() + 1, size.height() + 1));
    return QRectF(a, b).normalized();
}

ListPainter::ListPainter(QPainter& painter, Recolour recolour, const Look* look, TextRuns* runs)
    : painter_(painter), recolour_(std::move(recolour)), look_(look && !look->Plain() ? look : nullptr), runs_(runs)
{
    const QTransform world = painter.worldTransform();
    design_ = painter.deviceTransform();
    deviceScale_ = std::abs(design_.m22());
    if (!(deviceScale_ > 0.0) || !std::isfinite(deviceScale_))
        deviceScale_ = 1.0;
    const QPaintEngine* engine = painter.paintEngine();
    scaled_ = engine && engine->type() == QPaintEngine::Raster && world.type() == QTransform::TxScale &&
              world.m11() == world.m22() && world.m11() > 0.0;
    // A screen of two or more device pixels per logical one (200 %): the
    // painter strokes a one-pixel pen as a line a whole number of device
    // pixels wide, exactly as the scaled path draws it, so lines take that
    // path, where horizontal and vertical ones are filled.
    wholeDevicePixels_ = engine && engine->type() == QPaintEngine::Raster && world.type() == QTransform::TxNone &&
                         design_.type() == QTransform::TxScale && design_.m11() == design_.m22() &&
                         design_.m11() >= 2.0 && design_.m11() == std::round(design_.m11());
}

void ListPainter::Lines(QLineF* pixels, int count, const QColor& drawn, std::uint8_t role)
{
    const QColor colour = Map(drawn, role);
    if (const int width = Width(drawn, role); width > 1) {
        WideLines(pixels, count, colour, width);
        return;
    }
    if (scaled_) {
        ScaledLines(pixels, count, colour);
        return;
    }
    if (wholeDevicePixels_) {
        // The painter draws a line of no length as a dash of the pen's
        // device width measured in logical units along x: twice as long as
        // the square drawn in device pixels. Those keep the painter's way.
        int lines = 0;
        dots_.clear();
        for (int i = 0; i < count; ++i) {
            if (pixels[i].p1() == pixels[i].p2())
                dots_.push_back(pixels[i]);
            else
                pixels[lines++] = pixels[i];
        }
        ScaledLines(pixels, lines, colour);
        if (!dots_.empty()) {
            painter_.setPen(QPen(colour, 1));
            painter_.drawLines(dots_.data(), static_cast<int>(dots_.size()));
            penColour_ = colour;
        }
        return;
    }
    QPainter& p = painter_;
    // Where the device is not scaled, a horizontal or vertical line is filled
    // as the rectangle of pixels the stroker would have covered one by one.
    // The others keep their order at the front: all are of one colour, so
    // which of them is painted first changes nothing.
    const LineFill fill(p, colour);
    int strokes = 0;
    for (int i = 0; i < count; ++i) {
        QRectF cover;
        if (fill.Cover(pixels[i], cover))
            p.fillRect(cover, colour);
        else
            pixels[strokes++] = pixels[i];
    }
    if (strokes == 0)
        return;
    if (penColour_ != colour) {
        p.setPen(LineFill::OnePixelPen(p, colour));
        penColour_ = colour;
    }
    p.drawLines(pixels, strokes);
}

void ListPainter::WideLines(QLineF* pixels, int count, const QColor& colour, int widthPixels)
{
    if (painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster) {
        ScaledLines(pixels, count, colour, widthPixels);
        return;
    }
    // Vector files, printers and previews: a pen of that many design pixels.
    painter_.setPen(QPen(colour, widthPixels, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.drawLines(pixels, count);
    penColour_ = QColor();
}

void ListPainter::ScaledLines(QLineF* pixels, int count, const QColor& colour, int widthPixels)
{
    // In device pixels, with a pen of whole device pixels: a horizontal or
    // vertical line is a rectangle exactly that wide wherever it lies.
    QPainter& p = painter_;
    const QTransform world = p.worldTransform();
    p.setWorldTransform(design_.inverted() * world);
    const int width = DeviceWidth(deviceScale_ * widthPixels);
    const double half = width / 2.0;
    int strokes = 0;
    // On a device of whole pixels the painter's own stroke is the measure: an
    // edge on a pixel centre is where its rasteriser and a rectangle may
    // disagree, so a line with an edge at or near one is stroked.
    auto onCentre = [this](double edge) {
        return wholeDevicePixels_ && std::abs(edge - std::floor(edge) - 0.5) < kNearCentre;
    };
    for (int i = 0; i < count; ++i) {
        const QLineF device = design_.map(pixels[i]);
        const bool axis = pixels[i].y1() == pixels[i].y2() || pixels[i].x1() == pixels[i].x2();
        if (axis && (onCentre(device.x1() - half) || onCentre(device.x1() + half) || onCentre(device.y1() - half) ||
                     onCentre(device.y1() + half) || onCentre(device.x2() - half) || onCentre(device.x2() + half) ||
                     onCentre(device.y2() - half) || onCentre(device.y2() + half))) {
            pixels[strokes++] = device;
        } else if (pixels[i].y1() == pixels[i].y2()) {
            const int left = DeviceEdge(std::min(device.x1(), device.x2()) - half);
            const int right = DeviceEdge(std::max(device.x1(), device.x2()) + half);
            p.fillRect(QRect(left, DeviceEdge(device.y1() - half), right - left, width), colour);
        } else if (pixels[i].x1() == pixels[i].x2()) {
            const int top = DeviceEdge(std::min(device.y1(), device.y2()) - half);
            const int bottom = DeviceEdge(std::max(device.y1(), device.y2()) + half);
            p.fillRect(QRect(DeviceEdge(device.x1() - half), top, width, bottom - top), colour);
        } else {
            pixels[strokes++] = device;
        }
    }
    if (strokes > 0 && width == 1) {
        p.setPen(QPen(colour, 1));
        p.drawLines(pixels, strokes);
        penColour_ = QColor();
    } else if (strokes > 0 && wholeDevicePixels_) {
        // The screen's own ratio at 100%: the painter's stroke of its
        // one-pixel pen, to the pixel.
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawLines(pixels, strokes);
        penColour_ = QColor();
    } else if (strokes > 0) {
        // A wider line is the rectangle its square-capped stroke covers,
        // filled as a polygon of its own: the rasteriser samples pixel
        // centres against half-open spans, so rectangles filled one after
        // another in one colour cover exactly the pixels of their union, and
        // a run of steep segments does not become one path of heavily
        // overlapping edges, whose cost grows with the rows it spans times
        // the edges crossing each. A segment that goes straight on from the
        // one before adds nothing but length to its rectangle (a sampled
        // straight line is hundreds of them), so the two are one.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        auto fill = [&p, half](QPointF a, QPointF b) {
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            const QPointF along = (b - a) * (half / length);
            const QPointF across(-along.y(), along.x());
            const QPointF corners[4] = {a - along - across, b + along - across, b + along + across,
                                        a - along + across};
            p.drawConvexPolygon(corners, 4);
        };
        QPointF from = pixels[0].p1();
        QPointF to = pixels[0].p2();
        for (int i = 1; i < strokes; ++i) {
            const QPointF a = pixels[i].p1();
            const QPointF b = pixels[i].p2();
            const QPointF run = to - from;
            const QPointF next = b - a;
            const double cross = run.x() * next.y() - run.y() * next.x();
            const double dot = run.x() * next.x() + run.y() * next.y();
            const double scale = std::hypot(run.x(), run.y()) * std::hypot(next.x(), next.y());
            if (a == to && dot > 0.0 && std::abs(cross) <= 1e-9 * scale) {
                to = b;
                continue;
            }
            fill(from, to);
            from = a;
            to = b;
        }
        fill(from, to);
        p.setBrush(Qt::NoBrush);
        penColour_ = QColor();
    }
    p.setWorldTransform(world);
}

void ListPainter::Circle(QPointF centre, double radius, const QColor& colour, bool filled, const QColor& fill,
                         std::uint8_t role)
{
    QPainter& p = painter_;
    penColour_ = QColor(); // the brush differs from a line's
    p.setBrush(filled ? QBrush(Map(fill, role)) : QBrush(Qt::NoBrush));
    const int widthPixels = Width(colour, role);
    if (scaled_ || widthPixels > 1) {
        const QTransform world = p.worldTransform();
        p.setWorldTransform(design_.inverted() * world);
        p.setPen(QPen(Map(colour, role), DeviceWidth(deviceScale_ * widthPixels)));
        const double r = radius * deviceScale_;
        p.drawEllipse(design_.map(centre), r, r);
        p.setWorldTransform(world);
    } else {
        p.setPen(LineFill::OnePixelPen(p, Map(colour, role)));
        p.drawEllipse(centre, radius, radius);
    }
    p.setBrush(Qt::NoBrush);
}

void ListPainter::LargeDisc(const DisplayList::Scale& scale, QSize size, const QRectF& clip, QPointF centre,
                            double radius, const QColor& drawnFill, std::uint8_t role)
{
    // Row by row: the chord of each row of device pixels, computed without
    // squaring the radius, which could overflow.
    QPainter& p = painter_;
    const QColor fill = Map(drawnFill, role);
    const qreal step = std::max(1.0 / deviceScale_, size.height() / kMostDiscRows);
    p.setPen(Qt::NoPen);
    penColour_ = QColor();
    p.setBrush(fill);
    for (qreal row = 0; row < size.height(); row += step) {
        const double y = UserOf(scale, size, QPointF(0, row + step / 2)).y();
        const double t = std::abs(y - centre.y()) / radius;
        if (t >= 1.0)
            continue;
        const double half = radius * std::sqrt((1.0 - t) * (1.0 + t));
        const double left = std::max(centre.x() - half, clip.left());
        const double right = std::min(centre.x() + half, clip.right());
        if (left >= right)
            continue;
        const double x0 = DesignPixelOf(scale, size, QPointF(left, y)).x();
        const double x1 = DesignPixelOf(scale, size, QPointF(right, y)).x();
        p.fillRect(QRectF(x0, row, x1 - x0, step), fill);
    }
    p.setBrush(Qt::NoBrush);
}

void ListPainter::Text(QPointF topLeft, const QString& text, const QFont& font, const QColor& colour,
                       std::uint8_t role)
{
    QPainter& p = painter_;
    penColour_ = QColor();
    const QPointF baseline(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent());
    if (runs_) {
        runs_->Draw(p, baseline, text, font, Map(colour, role));
        return;
    }
    p.setFont(font);
    p.setPen(Map(colour, role));
    p.drawText(baseline, text);
}

void ListPainter::Background(const DisplayList& list)
{
    painter_.fillRect(QRectF(QPointF(0, 0), QSizeF(list.designSize)), Map(list.background, list.part));
    if (list.base.isNull())
        return;
    if (recolour_ || look_) {
        // The base picture is kept in the colours as drawn.
        const std::uint8_t part = list.part;
        QImage base = Recoloured(list.base, [this, part](const QColor& c) { return Map(c, part); });
        base.setDevicePixelRatio(list.base.devicePixelRatio());
        painter_.drawImage(QPointF(0, 0), base);
    } else {
        painter_.drawImage(QPointF(0, 0), list.base);
    }
}

void ListPainter::Primitive(const DisplayList& list, const DisplayList::Primitive& primitive)
{
    using Kind = DisplayList::Primitive::Kind;
    const DisplayList::Scale& scale = list.scales[primitive.scale];
    const QSize size = list.designSize;
    const QColor colour = QColor::fromRgba(primitive.colour);
    const QPointF* points = list.points.data() + primitive.first;
    switch (primitive.kind) {
    case Kind::Lines: {
        scratch_.clear();
        QPointF previous = DesignPixelOf(scale, size, points[0]) + kPixelCentre;
        for (std::uint32_t k = 1; k <= primitive.count; ++k) {
            const QPointF next = DesignPixelOf(scale, size, points[k]) + kPixelCentre;
            scratch_.emplace_back(previous, next);
            previous = next;
        }
        Lines(scratch_.data(), static_cast<int>(scratch_.size()), colour, primitive.role);
        return;
    }
    case Kind::Circle:
    case Kind::FilledCircle: {
        const bool filled = primitive.kind == Kind::FilledCircle;
        const QColor fill = QColor::fromRgba(primitive.fill);
        const double radius = points[1].x();
        const double radiusPixels = DesignRadiusOf(scale, size, radius);
        if (radiusPixels <= kLargeRadiusPixels)
            Circle(DesignPixelOf(scale, size, points[0]) + kPixelCentre, radiusPixels, colour, filled, fill,
                   primitive.role);
        else if (filled)
            LargeDisc(scale, size, ClipRectOf(scale, size), points[0], radius, fill, primitive.role);
        return;
    }
    case Kind::Text: {
        const DisplayList::Text& run = list.texts[primitive.count];
        Text(DesignPixelOf(scale, size, points[0]), run.text, run.font, colour, primitive.role);
        return;
    }
    }
}

namespace {

// The background, the base picture and the first count primitives of a list.
void RenderFirst(QPainter& painter, const DisplayList& list, const Recolour& recolour, std::size_t count,
                 const Look* look, TextRuns* runs = nullptr)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    ListPainter out(painter, recolour, look, runs);
    out.Background(list);
    for (std::size_t i = 0; i < count; ++i)
        out.Primitive(list, list.primitives[i]);
    painter.restore();
}

} // namespace

void RenderList(QPainter& painter, const DisplayList& list, const Recolour& recolour, TextRuns* runs)
{
    RenderFirst(painter, list, recolour, list.primitives.size(), &CurrentLook(), runs);
}

void FoldOldest(DisplayList& list, QSize devicePixels, double devicePixelRatio, double displayScale)
{
    if (list.primitives.empty())
        return;
    const std::size_t half = list.Entries() / 2;
    std::size_t folded = 0;
    std::size_t entries = 0;
    while (folded < list.primitives.size() && entries < half)
        entries += 1 + PointsOf(list.primitives[folded++]);

    // Made as the surface makes its own picture, so that the folded part
    // shows with the same pixels.
    QImage base(devicePixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    base.setDevicePixelRatio(devicePixelRatio);
    base.fill(list.background);
    {
        QPainter painter(&base);
        if (displayScale != 1.0)
            painter.scale(displayScale, displayScale);
        // In the colours as drawn: a look maps the base picture on its way.
        RenderFirst(painter, list, {}, folded, nullptr);
    }
    // It spans the design size wherever it is drawn.
    base.setDevicePixelRatio(devicePixelRatio * displayScale);
    list.base = std::move(base);

    // What is left keeps its order; the points, texts and scales of the folded
    // primitives go with them.
    if (folded == list.primitives.size()) {
        list.primitives.clear();
        list.points.clear();
        list.texts.clear();
        list.scales.erase(list.scales.begin(), list.scales.end() - 1);
        return;
    }
    const DisplayList::Primitive& kept = list.primitives[folded];
    const std::uint32_t firstPoint = kept.first;
    const std::uint32_t firstScale = kept.scale;
    std::uint32_t firstText = static_cast<std::uint32_t>(list.texts.size());
    for (std::size_t i = folded; i < list.primitives.size(); ++i)
        if (list.primitives[i].kind == DisplayList::Primitive::Kind::Text) {
            firstText = list.primitives[i].count;
            break;
        }
    list.primitives.erase(list.primitives.begin(), list.primitives.begin() + static_cast<std::ptrdiff_t>(folded));
    for (DisplayList::Primitive& primitive : list.primitives) {
        primitive.first -= firstPoint;
        primitive.scale -= firstScale;
        if (primitive.kind == DisplayList::Primitive::Kind::Text)
            primitive.count -= firstText;
    }
    list.points.erase(list.points.begin(), list.points.begin() + firstPoint);
    list.texts.erase(list.texts.begin(), list.texts.begin() + firstText);
    list.scales.erase(list.scales.begin(), list.scales.begin() + firstScale);
}

} // namespace ui
