/*
 * Joins straight segments that meet end to end into polylines on their way to a target device. A
 * painter on LineMerge drives LineMergeEngine, which holds segments back in chains_ and repeats
 * other drawing through out_, a second painter open on the target. Waiting chains are sent before
 * a state change, before any other kind of shape and at the end, so lines keep their pen and their
 * place above or below those shapes.
 */
#include "output/LineMerge.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <vector>

namespace output {

class LineMergeEngine : public QPaintEngine {
public:
    // With AllFeatures the painter emulates nothing itself: coordinates arrive before its
    // transform, which updateState hands on to out_.
    explicit LineMergeEngine(QPaintDevice& target) : QPaintEngine(AllFeatures), target_(target) {}

    // The device passed in is the one in front, so the second painter is opened on target_
    // instead. If that fails, the false returned makes the outer painter's begin fail too.
    bool begin(QPaintDevice*) override
    {
        chains_.clear();
        return out_.begin(&target_);
    }

    bool end() override
    {
        // Waiting chains must go out while out_ is still active; after its end nothing more can be
        // drawn.
        Flush();
        return out_.end();
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // What is waiting was drawn in the state before this change.
        Flush();
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            out_.setPen(state.pen());
        if (dirty & DirtyBrush)
            out_.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            out_.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyFont)
            out_.setFont(state.font());
        if (dirty & DirtyBackground)
            out_.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            out_.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyHints) {
            // Setting hints with true only adds to those already on, so the old ones are switched
            // off first.
            out_.setRenderHints(out_.renderHints(), false);
            out_.setRenderHints(state.renderHints(), true);
        }
        if (dirty & DirtyCompositionMode)
            out_.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            out_.setOpacity(state.opacity());
        if (dirty & DirtyTransform)
            out_.setTransform(state.transform());
        // This has to follow setTransform, because out_ reads the clip path in the coordinates of
        // its current transform.
        if (dirty & (DirtyTransform | DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            // The clip as the painter has it now, in the current coordinates,
            // whatever order clip and transform were set in.
            if (painter()->hasClipping())
                out_.setClipPath(painter()->clipPath());
            else
                out_.setClipping(false);
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Add(lines[i].p1(), lines[i].p2());
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Add(QPointF(lines[i].p1()), QPointF(lines[i].p2()));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // An open polyline has no fill and can join the chains: four points give three segments,
        // fewer than two give none.
        if (mode == PolylineMode) {
            for (int i = 1; i < count; ++i)
                Add(points[i - 1], points[i]);
            return;
        }
        Flush();
        out_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon.append(QPointF(points[i]));
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        Flush();
        out_.drawRects(rects, count);
    }

    void drawRects(const QRect* rects, int count) override
    {
        Flush();
        out_.drawRects(rects, count);
    }

    void drawEllipse(const QRectF& rect) override
    {
        Flush();
        out_.drawEllipse(rect);
    }

    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

    void drawPath(const QPainterPath& path) override
    {
        Flush();
        out_.drawPath(path);
    }

    void drawPoints(const QPointF* points, int count) override
    {
        Flush();
        out_.drawPoints(points, count);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        Flush();
        out_.drawPixmap(r, pixmap, source);
    }

    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override
    {
        Flush();
        out_.drawTiledPixmap(r, pixmap, offset);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        Flush();
        out_.drawImage(r, image, source, flags);
    }

    void drawTextItem(const QPointF& at, const QTextItem& text) override
    {
        Flush();
        out_.drawTextItem(at, text);
    }

private:
    // Open chains of one pen; a few at a time, for curves drawn in two
    // halves that take turns (above and below an axis).
    static constexpr std::size_t kOpenChains = 8;

    // Extends the most recently started chain whose last point meets either end of the segment,
    // else starts a new one. After (0,0)-(1,0), a segment (1,0)-(2,1) makes three points;
    // (3,1)-(2,1) is then taken backwards and adds (3,1). A chain's first point is not compared,
    // and QPointF's equality allows for tiny rounding differences.
    void Add(QPointF from, QPointF to)
    {
        for (auto it = chains_.rbegin(); it != chains_.rend(); ++it) {
            if (it->last() == from) {
                it->append(to);
                return;
            }
            if (it->last() == to) {
                it->append(from);
                return;
            }
        }
        // With eight chains open, the one started first is sent to make room, even if it was the
        // last to be extended.
        if (chains_.size() == kOpenChains) {
            out_.drawPolyline(chains_.front());
            chains_.erase(chains_.begin());
        }
        chains_.push_back(QPolygonF{from, to});
    }

    void Flush()
    {
        for (const QPolygonF& chain : chains_)
            out_.drawPolyline(chain);
        chains_.clear();
    }

    QPaintDevice& target_;
    QPainter out_;
    std::vector<QPolygonF> chains_;
};

LineMerge::LineMerge(QPaintDevice& target) : target_(target), engine_(std::make_unique<LineMergeEngine>(target)) {}

// Defined here because the header knows LineMergeEngine only by name, and unique_ptr needs the
// whole class to delete it.
LineMerge::~LineMerge() = default;

QPaintEngine* LineMerge::paintEngine() const
{
    return engine_.get();
}

// Answers with the target's own measures, so that sizes worked out on this device, such as those
// of fonts in points, fit the target.
int LineMerge::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return target_.width();
    case PdmHeight:
        return target_.height();
    case PdmWidthMM:
        return target_.widthMM();
    case PdmHeightMM:
        return target_.heightMM();
    case PdmNumColors:
        return target_.colorCount();
    case PdmDepth:
        return target_.depth();
    case PdmDpiX:
        return target_.logicalDpiX();
    case PdmDpiY:
        return target_.logicalDpiY();
    case PdmPhysicalDpiX:
        return target_.physicalDpiX();
    case PdmPhysicalDpiY:
        return target_.physicalDpiY();
    case PdmDevicePixelRatio:
        return static_cast<int>(target_.devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        // Qt carries this ratio as a whole number scaled by 65536: 1.5 becomes 98304, where the
        // case above cuts it to 1.
        return static_cast<int>(target_.devicePixelRatioF() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace output
