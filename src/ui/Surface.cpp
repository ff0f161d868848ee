#include "ui/Surface.h"

#include "ui/Clip.h"
#include "ui/Fonts.h"
#include "ui/LineFill.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// Above this radius in pixels the painter's own ellipse rasteriser is not
// trusted; such circles are traced piecewise over the part that can show.
constexpr double kLargeRadiusPixels = 4096.0;
constexpr int kLargeArcPieces = 512;

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Strokes run through pixel centres, so that a one-pixel line covers the same
// pixel row at every device pixel ratio instead of straddling two.
const QPointF kPixelCentre(0.5, 0.5);

// Lines waiting in a batch are painted once this many have gathered, so that
// a batch never holds more than a bounded amount of memory.
constexpr std::size_t kMaxPendingLines = 4096;

} // namespace

int Surface::batchDepth_ = 0;
std::vector<Surface*> Surface::withPendingLines_;

void Surface::BeginLineBatch() { ++batchDepth_; }

void Surface::EndLineBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        while (!withPendingLines_.empty())
            withPendingLines_.back()->CommitLines();
}

Surface::Surface(QWidget* parent, const QColor& background)
    : QWidget(parent), background_(background)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface::~Surface() { DiscardLines(); }

void Surface::SetScale(double left, double top, double width, double height)
{
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
    clipRectValid_ = false;
}

void Surface::SetBackColor(const QColor& colour)
{
    background_ = colour;
    Clear();
}

void Surface::SetFontSize(double points) { font_.setPixelSize(PointsToPixels(points)); }

void Surface::EnsureImage()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (image_.size() == pixels && image_.devicePixelRatio() == dpr)
        return;
    // A new picture starts from the background, as would lines already
    // painted into the old one.
    DiscardLines();
    EndPainting();
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(background_);
}

QPainter& Surface::Painter()
{
    if (!painter_) {
        EnsureImage();
        painter_ = std::make_unique<QPainter>(&image_);
        penColour_ = QColor();
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter_;
}

void Surface::EndPainting() { painter_.reset(); }

QPointF Surface::ToPixel(QPointF user) const { return PixelOf(user); }

QPointF Surface::ToUser(QPointF pixel) const
{
    if (scaleWidth_ == 0.0 || scaleHeight_ == 0.0)
        return pixel;
    return {scaleLeft_ + pixel.x() * scaleWidth_ / width(), scaleTop_ + pixel.y() * scaleHeight_ / height()};
}

const QRectF& Surface::ClipRect() const
{
    // Asked for by every line: kept until the scale or the size changes.
    const QSize size = this->size();
    if (!clipRectValid_ || size != clipRectSize_) {
        // One pixel of slack on every side, so that lines on the edges survive
        // and the painter clips the last fraction itself.
        const QPointF a = ToUser(QPointF(-1, -1));
        const QPointF b = ToUser(QPointF(size.width() + 1, size.height() + 1));
        clipRect_ = QRectF(a, b).normalized();
        clipRectSize_ = size;
        clipRectValid_ = true;
    }
    return clipRect_;
}

void Surface::MarkDirty(const QRectF& pixelRect)
{
    const QRect area = pixelRect.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
    if (area.isEmpty() || requested_.contains(area))
        return;
    update(area);
    if (requested_.isEmpty() || area.width() * area.height() > requested_.width() * requested_.height())
        requested_ = area;
}

void Surface::Clear()
{
    // Whatever waits to be painted would be erased at once.
    DiscardLines();
    EnsureImage();
    EndPainting();
    image_.fill(background_);
    printed_.clear();
    setAccessibleDescription(QString());
    if (!rows_.empty()) {
        rows_.clear();
        ReportPrintedChange();
    }
    currentX_ = 0.0;
    currentY_ = 0.0;
    update();
    requested_ = rect();
    if (observer_)
        observer_->Cleared();
}

void Surface::DrawLine(QPointF from, QPointF to, const QColor& colour)
{
    const QRectF& clip = ClipRect();
    auto inside = [&clip](QPointF p) {
        return clip.left() <= p.x() && p.x() <= clip.right() && clip.top() <= p.y() && p.y() <= clip.bottom();
    };
    // Clipping leaves a segment that lies wholly inside as it is; most do.
    std::optional<std::pair<QPointF, QPointF>> clipped;
    if (inside(from) && inside(to))
        clipped.emplace(from, to);
    else if (!(clipped = ClipSegment(from, to, clip)))
        return;
    PaintLine(QLineF(PixelOf(clipped->first) + kPixelCentre, PixelOf(clipped->second) + kPixelCentre), colour);
    if (observer_)
        observer_->Line(QLineF(from, to), QLineF(clipped->first, clipped->second), colour);
}

void Surface::PaintLine(const QLineF& pixels, const QColor& colour)
{
    if (batchDepth_ == 0) {
        QLineF line = pixels;
        PaintLines(&line, 1, colour);
        MarkDirty(QRectF(pixels.p1(), pixels.p2()).normalized());
        return;
    }
    // Painting order only matters between colours: a run of one colour is
    // painted together before a line of another joins the batch.
    if (!pendingLines_.empty() && colour != pendingColour_)
        CommitLines();
    if (pendingLines_.empty()) {
        // The picture these lines belong to, as when painted at once.
        EnsureImage();
        pendingColour_ = colour;
        withPendingLines_.push_back(this);
    }
    pendingLines_.push_back(pixels);
    if (pendingLines_.size() >= kMaxPendingLines)
        CommitLines();
}

void Surface::PaintLines(QLineF* pixels, int count, const QColor& colour)
{
    QPainter& p = Painter();
    // Where the device is not scaled, a horizontal or vertical line is filled
    // as the rectangle of pixels the stroker would have covered one by one.
    // The others keep their order at the front: all are of one colour, so
    // which of them is painted first changes nothing.
    const LineFill fill(p, colour);
    const QRect bounds = image_.rect();
    int strokes = 0;
    for (int i = 0; i < count; ++i) {
        QRect cover;
        if (fill.Cover(pixels[i], cover)) {
            cover &= bounds;
            if (!cover.isEmpty())
                p.fillRect(cover, colour);
        } else {
            pixels[strokes++] = pixels[i];
        }
    }
    if (strokes == 0)
        return;
    if (penColour_ != colour) {
        p.setPen(QPen(colour, 1));
        penColour_ = colour;
    }
    p.drawLines(pixels, strokes);
}

void Surface::CommitLines()
{
    // A picture made anew for a new size drops what waits, as it would have
    // dropped those lines had they been painted.
    EnsureImage();
    if (pendingLines_.empty())
        return;
    // The extent is taken before painting, which reorders the lines.
    double left = pendingLines_.front().x1();
    double right = left;
    double top = pendingLines_.front().y1();
    double bottom = top;
    for (const QLineF& line : pendingLines_) {
        left = std::min({left, line.x1(), line.x2()});
        right = std::max({right, line.x1(), line.x2()});
        top = std::min({top, line.y1(), line.y2()});
        bottom = std::max({bottom, line.y1(), line.y2()});
    }
    PaintLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()), pendingColour_);
    MarkDirty(QRectF(QPointF(left, top), QPointF(right, bottom)));
    DiscardLines();
}

void Surface::DiscardLines()
{
    if (pendingLines_.empty())
        return;
    pendingLines_.clear();
    withPendingLines_.erase(std::remove(withPendingLines_.begin(), withPendingLines_.end(), this),
                            withPendingLines_.end());
}

void Surface::DrawBox(QPointF corner, QPointF opposite, const QColor& colour)
{
    DrawLine(corner, QPointF(opposite.x(), corner.y()), colour);
    DrawLine(QPointF(opposite.x(), corner.y()), opposite, colour);
    DrawLine(opposite, QPointF(corner.x(), opposite.y()), colour);
    DrawLine(QPointF(corner.x(), opposite.y()), corner, colour);
}

void Surface::DrawCircle(QPointF centre, double radius, const QColor& colour)
{
    if (!Finite(centre) || !std::isfinite(radius) || radius <= 0.0)
        return;
    const QRectF clip = ClipRect();
    // Nearest and farthest distance from the centre to the visible rect.
    const double nx = std::clamp(centre.x(), clip.left(), clip.right()) - centre.x();
    const double ny = std::clamp(centre.y(), clip.top(), clip.bottom()) - centre.y();
    if (std::hypot(nx, ny) > radius)
        return;
    const double fx = std::max(std::abs(clip.left() - centre.x()), std::abs(clip.right() - centre.x()));
    const double fy = std::max(std::abs(clip.top() - centre.y()), std::abs(clip.bottom() - centre.y()));
    const bool ringOutside = std::hypot(fx, fy) < radius;
    if (ringOutside && !fillSolid_)
        return;
    if (observer_)
        observer_->Circle(centre, radius, colour, fillSolid_);
    CommitLines();

    const double radiusPixels = radius * width() / (scaleWidth_ == 0.0 ? width() : scaleWidth_);
    QPainter& p = Painter();
    if (radiusPixels <= kLargeRadiusPixels) {
        p.setPen(QPen(colour, 1));
        penColour_ = QColor(); // the brush differs from a line's
        p.setBrush(fillSolid_ ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
        const QPointF c = ToPixel(centre) + kPixelCentre;
        p.drawEllipse(c, radiusPixels, radiusPixels);
        p.setBrush(Qt::NoBrush);
        MarkDirty(QRectF(c.x() - radiusPixels, c.y() - radiusPixels, 2 * radiusPixels, 2 * radiusPixels));
        return;
    }
    DrawLargeCircle(centre, radius, colour);
}

void Surface::DrawLargeCircle(QPointF centre, double radius, const QColor& colour)
{
    const QRectF clip = ClipRect();
    QPainter& p = Painter();
    if (fillSolid_) {
        // Row by row: the chord of each pixel row, computed without squaring
        // the radius, which could overflow.
        const qreal step = 1.0 / devicePixelRatioF();
        p.setPen(Qt::NoPen);
        penColour_ = QColor();
        p.setBrush(fillColor_);
        for (qreal row = 0; row < height(); row += step) {
            const double y = ToUser(QPointF(0, row + step / 2)).y();
            const double t = std::abs(y - centre.y()) / radius;
            if (t >= 1.0)
                continue;
            const double half = radius * std::sqrt((1.0 - t) * (1.0 + t));
            const double left = std::max(centre.x() - half, clip.left());
            const double right = std::min(centre.x() + half, clip.right());
            if (left >= right)
                continue;
            const double x0 = ToPixel(QPointF(left, y)).x();
            const double x1 = ToPixel(QPointF(right, y)).x();
            p.fillRect(QRectF(x0, row, x1 - x0, step), fillColor_);
        }
        p.setBrush(Qt::NoBrush);
        update();
    }
    // The outline: only the arc between the directions of the rect's corners
    // can be visible, since the centre lies far outside the rect.
    const QPointF mid = clip.center();
    const double base = std::atan2(mid.y() - centre.y(), mid.x() - centre.x());
    double lo = 0.0;
    double hi = 0.0;
    for (QPointF corner : {clip.topLeft(), clip.topRight(), clip.bottomLeft(), clip.bottomRight()}) {
        const double a = std::remainder(std::atan2(corner.y() - centre.y(), corner.x() - centre.x()) - base,
                                        2.0 * std::numbers::pi);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    const auto observer = observer_;
    observer_ = nullptr; // the circle has been reported whole
    QPointF previous;
    for (int k = 0; k <= kLargeArcPieces; ++k) {
        const double a = base + lo + (hi - lo) * k / kLargeArcPieces;
        const QPointF point(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
        if (k > 0)
            DrawLine(previous, point, colour);
        previous = point;
    }
    observer_ = observer;
}

double Surface::TextLineHeight() const
{
    const double pixels = QFontMetricsF(font_).height();
    if (scaleHeight_ == 0.0)
        return pixels;
    return pixels * scaleHeight_ / height();
}

void Surface::NoteText(const QString& text, const QRectF& pixels)
{
    // Blanks print nothing over what is there.
    if (text.trimmed().isEmpty())
        return;
    // Half a line apart counts as the same line; runs overlapping by more
    // than half a pixel are one printed over the other. Only text on show is
    // noted, so the rows and runs are bounded by the surface's size.
    const double sameRow = pixels.height() / 2.0;
    auto row = std::find_if(rows_.begin(), rows_.end(),
                            [&](const PrintedRow& r) { return std::abs(r.top - pixels.top()) < sameRow; });
    if (row == rows_.end()) {
        auto after =
            std::find_if(rows_.begin(), rows_.end(), [&](const PrintedRow& r) { return r.top > pixels.top(); });
        row = rows_.insert(after, PrintedRow{pixels.top(), {}});
    }
    std::vector<PrintedRun>& runs = row->runs;
    std::erase_if(runs,
                  [&](const PrintedRun& r) { return r.left < pixels.right() - 0.5 && pixels.left() < r.right - 0.5; });
    auto place = std::find_if(runs.begin(), runs.end(), [&](const PrintedRun& r) { return r.left > pixels.left(); });
    runs.insert(place, PrintedRun{pixels.left(), pixels.right(), text});
    ReportPrintedChange();

    if (!printed_.isEmpty() && printed_.last() == text)
        return;
    printed_.append(text);
    setAccessibleDescription(printed_.join(QLatin1Char('\n')));
}

void Surface::ReportPrintedChange()
{
    // A text is printed run by run; listeners hear of it once it is whole.
    if (printedChangePending_)
        return;
    printedChangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            printedChangePending_ = false;
            emit PrintedChanged();
        },
        Qt::QueuedConnection);
}

QStringList Surface::PrintedLines() const
{
    QStringList lines;
    for (const PrintedRow& row : rows_) {
        QString line;
        for (const PrintedRun& run : row.runs)
            line += run.text;
        line = line.trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

void Surface::PrintRun(const QString& text)
{
    const QPointF at(currentX_, currentY_);
    const QFontMetricsF metrics(font_);
    const double advancePixels = metrics.horizontalAdvance(text);
    if (!Finite(at))
        return;
    const QPointF pixel = ToPixel(at);
    const bool showing = pixel.y() < height() && pixel.y() + metrics.height() > 0 && pixel.x() < width() &&
                         pixel.x() + advancePixels > 0;
    if (showing && !text.isEmpty()) {
        CommitLines();
        QPainter& p = Painter();
        p.setFont(font_);
        p.setPen(foreColor_);
        penColour_ = QColor();
        p.drawText(QPointF(pixel.x(), pixel.y() + metrics.ascent()), text);
        const QRectF covered(pixel, QSizeF(advancePixels, metrics.height()));
        MarkDirty(covered);
        NoteText(text, covered);
    }
    if (observer_ && !text.isEmpty())
        observer_->Text(at, text, foreColor_, font_.bold());
    currentX_ += scaleWidth_ == 0.0 ? advancePixels : advancePixels * scaleWidth_ / width();
}

void Surface::PrintLine(const QString& text)
{
    PrintRun(text);
    currentX_ = scaleWidth_ == 0.0 ? 0.0 : scaleLeft_;
    currentY_ += TextLineHeight();
}

const QImage& Surface::Image()
{
    CommitLines();
    EndPainting();
    EnsureImage();
    return image_;
}

QColor Surface::ColourAt(QPointF user)
{
    const QImage& image = Image();
    const QPointF device = ToPixel(user) * image.devicePixelRatio();
    const QPoint at(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y())));
    if (!image.rect().contains(at))
        return {};
    return image.pixelColor(at);
}

void Surface::paintEvent(QPaintEvent* event)
{
    CommitLines();
    requested_ = QRect();
    EndPainting();
    EnsureImage();
    QPainter p(this);
    const QRectF target = event->rect();
    const qreal dpr = image_.devicePixelRatio();
    p.drawImage(target, image_, QRectF(target.topLeft() * dpr, target.size() * dpr));
}

void Surface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureImage();
}

void Surface::mousePressEvent(QMouseEvent* event) { emit MousePressed(event->button(), ToUser(event->position())); }

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event->button(), ToUser(event->position()));
}

void Surface::mouseMoveEvent(QMouseEvent* event) { emit MouseMoved(ToUser(event->position())); }

} // namespace ui
