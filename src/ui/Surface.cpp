#include "ui/Surface.h"

#include "ui/Clip.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

// Circles too large for the painter's own ellipse rasteriser are traced
// piecewise over the part that can show.
constexpr double kLargeRadiusPixels = ListPainter::kLargeRadiusPixels;
constexpr int kLargeArcPieces = 512;

bool Finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Lines waiting in a batch are painted once this many have gathered, so that
// a batch never holds more than a bounded amount of memory.
constexpr std::size_t kMaxPendingLines = 4096;

} // namespace

int Surface::batchDepth_ = 0;
std::vector<Surface*> Surface::withPendingLines_;

void Surface::BeginLineBatch()
{
    ++batchDepth_;
}

void Surface::EndLineBatch()
{
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        while (!withPendingLines_.empty())
            withPendingLines_.back()->CommitLines();
}

Surface::Surface(QWidget* parent, const QColor& background) : QWidget(parent), background_(background)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    list_.background = background_;
    list_.scales.push_back(scale_);
}

Surface::~Surface()
{
    DiscardLines();
}

void Surface::SetScale(double left, double top, double width, double height)
{
    scale_ = DisplayList::Scale{left, top, width, height};
    clipRectValid_ = false;
    // What is drawn from now on is drawn under this scale; a scale that
    // nothing was drawn under is replaced.
    const bool used = !list_.primitives.empty() &&
                      list_.primitives.back().scale + 1 == static_cast<std::uint32_t>(list_.scales.size());
    if (list_.scales.back() == scale_)
        return;
    if (used)
        list_.scales.push_back(scale_);
    else
        list_.scales.back() = scale_;
}

void Surface::SetDisplayScale(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor) || factor == displayScale_)
        return;
    // What waits in a batch is in the list and is drawn again with the rest.
    DiscardLines();
    EndPainting();
    // The size at 100% stays the design size until the display size is 100%
    // again; a geometry of whole pixels is only close to it times the factor.
    if (displayScale_ == 1.0)
        designSize_ = size();
    displayScale_ = factor;
    clipRectValid_ = false;
    update();
}

QSize Surface::DesignSize() const
{
    return displayScale_ == 1.0 ? size() : designSize_;
}

void Surface::ResetList()
{
    list_.designSize = DesignSize();
    list_.background = background_;
    list_.part = part_;
    list_.base = QImage();
    list_.primitives.clear();
    list_.points.clear();
    list_.texts.clear();
    list_.scales.assign(1, scale_);
}

DisplayList::Primitive& Surface::Record(DisplayList::Primitive::Kind kind, const QColor& colour, std::uint8_t role,
                                        std::initializer_list<QPointF> points)
{
    // A new design size starts a new list before this primitive joins it.
    if (DesignSize() != list_.designSize)
        EnsureImage();
    DisplayList::Primitive primitive;
    primitive.kind = kind;
    primitive.role = role;
    primitive.colour = colour.rgba();
    primitive.scale = static_cast<std::uint32_t>(list_.scales.size() - 1);
    primitive.first = static_cast<std::uint32_t>(list_.points.size());
    list_.points.insert(list_.points.end(), points);
    list_.primitives.push_back(primitive);
    return list_.primitives.back();
}

void Surface::RecordLine(QPointF from, QPointF to, const QColor& colour, std::uint8_t role)
{
    if (DesignSize() != list_.designSize)
        EnsureImage();
    // A line that starts where the last one of its colour ended continues it.
    if (!list_.primitives.empty()) {
        DisplayList::Primitive& last = list_.primitives.back();
        const QPointF end = list_.points.back();
        if (last.kind == DisplayList::Primitive::Kind::Lines && last.colour == colour.rgba() && last.role == role &&
            last.scale + 1 == list_.scales.size() && end.x() == from.x() && end.y() == from.y()) {
            list_.points.push_back(to);
            ++last.count;
            BoundList();
            return;
        }
    }
    Record(DisplayList::Primitive::Kind::Lines, colour, role, {from, to}).count = 1;
    BoundList();
}

void Surface::BoundList()
{
    if (list_.Entries() <= DisplayList::kMaxEntries)
        return;
    EnsureImage();
    FoldOldest(list_, image_.size(), image_.devicePixelRatio(), imageScale_);
}

void Surface::Render(QPainter& painter, const Recolour& recolour) const
{
    RenderList(painter, list_, recolour);
    if (topLayer_) {
        painter.save();
        topLayer_(painter, recolour ? recolour : LookColours());
        painter.restore();
    }
}

Recolour Surface::LookColours() const
{
    if (CurrentLook().Plain())
        return {};
    const std::uint8_t part = part_;
    return [part](const QColor& drawn) { return CurrentLook().Colour(drawn, part); };
}

void Surface::SetTopLayer(TopLayer layer)
{
    topLayer_ = std::move(layer);
    update();
}

void Surface::SetInk(std::optional<Ink> ink)
{
    ink_ = std::move(ink);
    inkGoesOn_ = false;
}

void Surface::DrawInkedLine(QPointF from, QPointF to)
{
    const Ink ink = *ink_;
    ink_.reset();
    // Only the part that can show is dashed: a line to a pole's 1e300 has
    // no end of dashes.
    if (const auto shown = ClipSegment(from, to, ClipRect())) {
        const QPointF a = PixelOf(shown->first);
        const QPointF b = PixelOf(shown->second);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!inkGoesOn_ || std::hypot(a.x() - inkEnd_.x(), a.y() - inkEnd_.y()) > 1e-6)
            inkPhase_ = 0.0;
        double period = 0.0;
        for (const double d : ink.dashes)
            period += d;
        if (ink.dashes.size() < 2 || !(period > 0.0) || length == 0.0) {
            DrawLine(shown->first, shown->second, ink.colour);
        } else {
            auto at = [&](double t) { return shown->first + (shown->second - shown->first) * (t / length); };
            // Walk the pattern from the phase the last line left it at.
            double t = 0.0;
            double phase = std::fmod(inkPhase_, period);
            while (t < length) {
                std::size_t part = 0;
                double into = phase;
                while (into >= ink.dashes[part]) {
                    into -= ink.dashes[part];
                    part = (part + 1) % ink.dashes.size();
                }
                const double step = std::min(ink.dashes[part] - into, length - t);
                if (part % 2 == 0)
                    DrawLine(at(t), at(t + step), ink.colour);
                t += step;
                phase = std::fmod(phase + step, period);
            }
            inkPhase_ = phase;
        }
        inkEnd_ = b;
        inkGoesOn_ = true;
    }
    ink_ = ink;
}

void Surface::DrawInkedCircle(QPointF centre, double radius)
{
    if (!Finite(centre) || !std::isfinite(radius) || radius <= 0.0)
        return;
    const QRectF clip = ClipRect();
    const double nx = std::clamp(centre.x(), clip.left(), clip.right()) - centre.x();
    const double ny = std::clamp(centre.y(), clip.top(), clip.bottom()) - centre.y();
    const double fx = std::max(std::abs(clip.left() - centre.x()), std::abs(clip.right() - centre.x()));
    const double fy = std::max(std::abs(clip.top() - centre.y()), std::abs(clip.bottom() - centre.y()));
    if (std::hypot(nx, ny) > radius || std::hypot(fx, fy) < radius)
        return;
    // Sides of about two pixels, as many as the visible ring needs at most.
    const double pixels = DesignRadiusOf(scale_, DesignSize(), radius);
    const int sides = static_cast<int>(std::clamp(std::ceil(std::numbers::pi * pixels), 12.0, 4096.0));
    inkGoesOn_ = false;
    QPointF last = centre + QPointF(radius, 0.0);
    for (int i = 1; i <= sides; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / sides;
        const QPointF next = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        DrawInkedLine(last, next);
        last = next;
    }
    inkGoesOn_ = false;
}

void Surface::SetBackColor(const QColor& colour)
{
    background_ = colour;
    Clear();
}

QColor Surface::ShownBackColor() const
{
    return CurrentLook().Colour(background_, part_);
}

void Surface::SetPart(std::uint8_t part)
{
    if (part == part_)
        return;
    part_ = part;
    list_.part = part;
    // Drawn again in the part's colours.
    imageLook_ = LookGeneration() - 1;
    update();
}

void Surface::SetFontSize(double points)
{
    font_.setPixelSize(PointsToPixels(points));
}

void Surface::EnsureImage()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (image_.size() == pixels && image_.devicePixelRatio() == dpr && imageScale_ == displayScale_ &&
        imageLook_ == LookGeneration())
        return;
    DiscardLines();
    EndPainting();
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(ShownBackColor());
    imageScale_ = displayScale_;
    imageLook_ = LookGeneration();
    // At the same design size what was drawn is drawn again at the new
    // resolution; a new design size is a new picture from the background,
    // and so are lines that waited to be painted into the old one.
    if (DesignSize() != list_.designSize) {
        ResetList();
        return;
    }
    if (list_.primitives.empty() && list_.base.isNull())
        return;
    QPainter painter(&image_);
    if (displayScale_ != 1.0)
        painter.scale(displayScale_, displayScale_);
    RenderList(painter, list_, {}, &textRuns_);
    textRuns_.DrawingDone();
    update();
}

ListPainter& Surface::Painter()
{
    if (!painter_) {
        EnsureImage();
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        if (displayScale_ != 1.0)
            painter_->scale(displayScale_, displayScale_);
        listPainter_ = std::make_unique<ListPainter>(*painter_, Recolour(), &CurrentLook(), &textRuns_);
    }
    return *listPainter_;
}

void Surface::EndPainting()
{
    if (painter_)
        textRuns_.DrawingDone();
    listPainter_.reset();
    painter_.reset();
}

QPointF Surface::ToPixel(QPointF user) const
{
    return PixelOf(user) * displayScale_;
}

QPointF Surface::ToUser(QPointF pixel) const
{
    return UserOf(scale_, DesignSize(), pixel / displayScale_);
}

const QRectF& Surface::ClipRect() const
{
    // Asked for by every line: kept until the scale or the size changes.
    const QSize size = this->size();
    if (!clipRectValid_ || size != clipRectSize_) {
        clipRect_ = ClipRectOf(scale_, DesignSize());
        clipRectSize_ = size;
        clipRectValid_ = true;
    }
    return clipRect_;
}

void Surface::MarkDirty(const QRectF& designRect)
{
    // Lines are a device pixel wider per step of the display size.
    const int slack = displayScale_ == 1.0 ? 2 : static_cast<int>(std::ceil(displayScale_)) + 2;
    const QRectF pixelRect = displayScale_ == 1.0
                                 ? designRect
                                 : QRectF(designRect.topLeft() * displayScale_, designRect.size() * displayScale_);
    const QRect area = pixelRect.toAlignedRect().adjusted(-slack, -slack, slack, slack) & rect();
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
    image_.fill(ShownBackColor());
    ResetList();
    printed_.clear();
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
    DropOverlay();
    emit Cleared();
}

void Surface::DropOverlay()
{
    if (!overlay_.empty()) {
        overlay_.clear();
        update();
        emit OverlayDropped();
    }
}

void Surface::SetOverlay(std::vector<OverlayLine> lines)
{
    overlay_ = std::move(lines);
    update();
}

void Surface::DrawLine(QPointF from, QPointF to, const QColor& colour, std::uint8_t role)
{
    role = RoleOf(role);
    if (ink_)
        return DrawInkedLine(from, to);
    DropOverlay();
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
    RecordLine(clipped->first, clipped->second, colour, role);
    PaintLine(QLineF(PixelOf(clipped->first) + kPixelCentre, PixelOf(clipped->second) + kPixelCentre), colour, role);
    if (observer_)
        observer_->Line(QLineF(from, to), QLineF(clipped->first, clipped->second), colour);
}

void Surface::PaintLine(const QLineF& pixels, const QColor& colour, std::uint8_t role)
{
    if (batchDepth_ == 0) {
        QLineF line = pixels;
        Painter().Lines(&line, 1, colour, role);
        MarkDirty(QRectF(pixels.p1(), pixels.p2()).normalized());
        return;
    }
    // Painting order only matters between colours: a run of one colour is
    // painted together before a line of another joins the batch.
    if (!pendingLines_.empty() && (colour != pendingColour_ || role != pendingRole_))
        CommitLines();
    if (pendingLines_.empty()) {
        // The picture these lines belong to, as when painted at once.
        EnsureImage();
        pendingColour_ = colour;
        pendingRole_ = role;
        withPendingLines_.push_back(this);
    }
    pendingLines_.push_back(pixels);
    if (pendingLines_.size() >= kMaxPendingLines)
        CommitLines();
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
    Painter().Lines(pendingLines_.data(), static_cast<int>(pendingLines_.size()), pendingColour_, pendingRole_);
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

void Surface::DrawBox(QPointF corner, QPointF opposite, const QColor& colour, std::uint8_t role)
{
    DrawLine(corner, QPointF(opposite.x(), corner.y()), colour, role);
    DrawLine(QPointF(opposite.x(), corner.y()), opposite, colour, role);
    DrawLine(opposite, QPointF(corner.x(), opposite.y()), colour, role);
    DrawLine(QPointF(corner.x(), opposite.y()), corner, colour, role);
}

void Surface::DrawCircle(QPointF centre, double radius, const QColor& colour, std::uint8_t role)
{
    role = RoleOf(role);
    if (ink_)
        return DrawInkedCircle(centre, radius);
    DropOverlay();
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

    const double radiusPixels = DesignRadiusOf(scale_, DesignSize(), radius);
    if (radiusPixels <= kLargeRadiusPixels || fillSolid_) {
        using Kind = DisplayList::Primitive::Kind;
        Record(fillSolid_ ? Kind::FilledCircle : Kind::Circle, colour, role, {centre, QPointF(radius, 0.0)}).fill =
            fillColor_.rgba();
        BoundList();
    }
    if (radiusPixels <= kLargeRadiusPixels) {
        const QPointF c = PixelOf(centre) + kPixelCentre;
        Painter().Circle(c, radiusPixels, colour, fillSolid_, fillColor_, role);
        MarkDirty(QRectF(c.x() - radiusPixels, c.y() - radiusPixels, 2 * radiusPixels, 2 * radiusPixels));
        return;
    }
    DrawLargeCircle(centre, radius, colour, role);
}

void Surface::DrawLargeCircle(QPointF centre, double radius, const QColor& colour, std::uint8_t role)
{
    const QRectF clip = ClipRect();
    if (fillSolid_) {
        Painter().LargeDisc(scale_, DesignSize(), clip, centre, radius, fillColor_, role);
        update();
    }
    // The outline: only the arc between the directions of the rect's corners
    // can be visible, since the centre lies far outside the rect.
    const QPointF mid = clip.center();
    const double base = std::atan2(mid.y() - centre.y(), mid.x() - centre.x());
    double lo = 0.0;
    double hi = 0.0;
    for (QPointF corner : {clip.topLeft(), clip.topRight(), clip.bottomLeft(), clip.bottomRight()}) {
        const double a =
            std::remainder(std::atan2(corner.y() - centre.y(), corner.x() - centre.x()) - base, 2.0 * std::numbers::pi);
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
            DrawLine(previous, point, colour, role);
        previous = point;
    }
    observer_ = observer;
}

double Surface::TextLineHeight() const
{
    const double pixels = QFontMetricsF(font_).height();
    if (scale_.height == 0.0)
        return pixels;
    return pixels * scale_.height / DesignSize().height();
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
}

void Surface::ReportPrintedChange()
{
    // A text is printed run by run; listeners hear of it once it is whole,
    // and so does a screen reader: a description changed run by run is an
    // event a run, a flood it wades through while the window is set up.
    if (printedChangePending_)
        return;
    printedChangePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            printedChangePending_ = false;
            setAccessibleDescription(PrintedRuns());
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
    DropOverlay();
    const QPointF at(currentX_, currentY_);
    const QFontMetricsF metrics(font_);
    const double advancePixels = metrics.horizontalAdvance(text);
    if (!Finite(at))
        return;
    const QPointF pixel = PixelOf(at);
    const QSize design = DesignSize();
    const bool showing = pixel.y() < design.height() && pixel.y() + metrics.height() > 0 &&
                         pixel.x() < design.width() && pixel.x() + advancePixels > 0;
    if (showing && !text.isEmpty()) {
        CommitLines();
        Record(DisplayList::Primitive::Kind::Text, foreColor_, RoleOf(textRole_), {at}).count =
            static_cast<std::uint32_t>(list_.texts.size());
        list_.texts.push_back({text, font_});
        Painter().Text(pixel, text, font_, foreColor_, RoleOf(textRole_));
        const QRectF covered(pixel, QSizeF(advancePixels, metrics.height()));
        MarkDirty(covered);
        NoteText(text, covered);
        BoundList();
    }
    if (observer_ && !text.isEmpty())
        observer_->Text(at, text, foreColor_, font_.bold());
    currentX_ += scale_.width == 0.0 ? advancePixels : advancePixels * scale_.width / design.width();
}

void Surface::PrintLine(const QString& text)
{
    PrintRun(text);
    currentX_ = scale_.width == 0.0 ? 0.0 : scale_.left;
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
    QPointF device = ToPixel(user) * image.devicePixelRatio();
    if (displayScale_ != 1.0) {
        // The middle of the design pixel the point is in: its edges need not
        // fall on device pixels.
        const QPointF pixel = PixelOf(user);
        const QPointF middle(std::floor(pixel.x()) + 0.5, std::floor(pixel.y()) + 0.5);
        device = middle * displayScale_ * image.devicePixelRatio();
    }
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
    if (topLayer_) {
        p.save();
        p.scale(displayScale_, displayScale_);
        topLayer_(p, LookColours());
        p.restore();
    }
    // Every outline first, then every mark over them, so that the outline
    // of one stroke never covers another where they cross.
    for (const bool outlines : {true, false})
        for (const OverlayLine& mark : overlay_) {
            if (outlines && !mark.outline.isValid())
                continue;
            const auto shown = ClipSegment(ToPixel(mark.line.p1()), ToPixel(mark.line.p2()), QRectF(rect()));
            if (!shown)
                continue;
            const Look& look = CurrentLook();
            if (outlines)
                p.setPen(QPen(look.Colour(mark.outline, part_), mark.width + 2 * mark.outlineWidth, Qt::SolidLine,
                              Qt::SquareCap));
            else
                p.setPen(QPen(look.Colour(mark.colour, part_), mark.width, Qt::SolidLine,
                              mark.width > 1.0 ? Qt::SquareCap : Qt::FlatCap));
            p.drawLine(shown->first + kPixelCentre, shown->second + kPixelCentre);
        }
}

void Surface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureImage();
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), ToUser(event->position()));
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event->button(), ToUser(event->position()));
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(ToUser(event->position()));
}

} // namespace ui
