#include "teach/Trace.h"

#include "app/FunctionWindow.h"
#include "app/PlotView.h"
#include "app/Topics.h"
#include "own/OwnFunction.h"
#include "plot/PlotArea.h"
#include "plot/Readout.h"
#include "teach/KeyPoints.h"

#include <cmath>

namespace teach {

namespace {

// Half the arm of the marker's cross, in pixels at 100%.
constexpr double kArmPixels = 5.0;
// Key point names make the readout longer than the pointer's; it stays
// inside the plot area, right-aligned, and a line higher where it would
// run into the "-Y" label.
constexpr int kReadoutMargin = 4;
constexpr int kMinusYLabelRight = 196;

int NearestOf(const double values[2], int count, double y)
{
    return count == 2 && std::abs(values[1] - y) < std::abs(values[0] - y) ? 1 : 0;
}

} // namespace

Tracer::Tracer(FunctionWindow& w, QObject* owner) : QObject(owner), w_(w), readoutHome_(w.plotArea.lblCoord->pos())
{
    connect(w.plotArea.picPlot, &ui::Surface::MouseMoved, this, [this](QPointF at) { PointerAt(at); });
    // The picture changed under the marker (a replot, another topic, a
    // zoom). The point is forgotten once the drawing is over, when the
    // readout can tell again what is on show.
    connect(
        w.plotArea.picPlot, &ui::Surface::OverlayDropped, this,
        [this] {
            if (hasPoint_ && !w_.plotArea.picPlot->HasOverlay())
                Drop();
        },
        Qt::QueuedConnection);
}

namespace {

bool IsTyped(const QString& topic)
{
    return topic == QLatin1String(own::kTopic);
}

} // namespace

bool Tracer::Available() const
{
    const QString topic = w_.PlottedTopic();
    return CatalogueDescriptor(topic) != nullptr || (IsTyped(topic) && !w_.ownFunction.Empty());
}

Tracer::Shown Tracer::Now() const
{
    // A typed function in degrees reads as the same result row.
    return {w_.PlottedTopic(), w_.PictureTexts().result, w_.zoomFactor, w_.ownFunction.degrees};
}

void Tracer::SetOn(bool on)
{
    if (on && !Available()) {
        emit Refused();
        on = false;
    }
    if (on == on_)
        return;
    on_ = on;
    emit Switched(on_);
    if (on_) {
        // The keys that move the point go to the plot area.
        focusPolicy_ = w_.plotArea.picPlot->focusPolicy();
        w_.plotArea.picPlot->setFocusPolicy(Qt::ClickFocus);
        w_.plotArea.picPlot->setFocus(Qt::OtherFocusReason);
        shown_ = Shown{};
        Revalidate();
        if (pointer_)
            PointerAt(*pointer_);
    } else {
        Drop();
        if (w_.plotArea.picPlot->hasFocus())
            w_.plotArea.picPlot->clearFocus();
        w_.plotArea.picPlot->setFocusPolicy(focusPolicy_);
    }
}

void Tracer::Revalidate()
{
    // Asked before every use of the point and after every menu choice: the
    // curve on show is told by its topic, its equation and the zoom.
    if (!on_)
        return;
    const Shown now = Now();
    if (now == shown_)
        return;
    if (hasPoint_)
        Drop();
    shown_ = now;
    const FunctionDescriptor* d = CatalogueDescriptor(now.topic);
    const int count = IsTyped(now.topic) ? static_cast<int>(w_.ownFunction.slotParams.size())
                                         : d ? d->visibleSlots : 0;
    coefficients_ = ReadCoefficients(w_, count);
}

int Tracer::VisibleOrdinates(const Curve& curve, double plotX, double out[2]) const
{
    // A point beyond the top or bottom edge has no marker to show.
    const double limit = plot::kHalfHeight * shown_.zoom + 1.0;
    double all[2];
    const int count = curve.Ordinates(plotX, all);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (std::abs(all[i]) <= limit)
            out[n++] = all[i];
    return n;
}

std::optional<Curve> Tracer::CurrentCurve()
{
    Revalidate();
    if (!on_ || !Available())
        return std::nullopt;
    if (IsTyped(shown_.topic)) {
        const own::TypedFunction& f = w_.ownFunction;
        return Curve::Typed(f.compiled, f.ParamsOf(coefficients_), f.UnitsPerGridUnit());
    }
    return Curve::Of(shown_.topic, coefficients_, shown_.zoom);
}

void Tracer::PointerAt(QPointF plot)
{
    pointer_ = plot;
    const std::optional<Curve> curve = CurrentCurve();
    if (!curve)
        return;
    keyName_.clear();
    keyIndex_ = -1;
    pole_ = false;
    // The sample of the curve under the pointer.
    const double x = std::round(plot.x());
    if (curve->Vertical()) {
        const double y = std::clamp(std::round(plot.y()), curve->VerticalTop(), curve->VerticalBottom());
        Place(curve->VerticalX(), y, 0);
        return;
    }
    double values[2];
    const int count = VisibleOrdinates(*curve, x, values);
    if (count == 0) {
        // No curve at this x: the readout shows the pointer as usual.
        if (hasPoint_) {
            hasPoint_ = false;
            w_.plotArea.picPlot->SetOverlay({});
            ShowReadout(QString());
        }
        return;
    }
    const int branch = NearestOf(values, count, plot.y());
    Place(x, values[branch], branch);
}

void Tracer::Step(int direction)
{
    const std::optional<Curve> curve = CurrentCurve();
    if (!curve || curve->Vertical())
        return;
    // The next sample the curve shows, passing over parts out of view (or
    // undefined) up to the edge.
    double values[2];
    const double edge = plot::kHalfWidth * shown_.zoom;
    double x = hasPoint_ ? std::round(x_) + direction : 0.0;
    int count = 0;
    while (std::abs(x) <= edge && (count = VisibleOrdinates(*curve, x, values)) == 0)
        x += direction;
    if (count == 0)
        return;
    keyName_.clear();
    keyIndex_ = -1;
    pole_ = false;
    const int branch = std::min(branch_, count - 1);
    Place(x, values[branch], branch);
}

void Tracer::SwitchBranch(int direction)
{
    const std::optional<Curve> curve = CurrentCurve();
    if (!curve || !hasPoint_ || pole_)
        return;
    if (curve->Vertical()) {
        const double y = std::clamp(std::round(y_) + direction, curve->VerticalTop(), curve->VerticalBottom());
        keyName_.clear();
        keyIndex_ = -1;
        Place(x_, y, 0);
        return;
    }
    double values[2];
    const int count = VisibleOrdinates(*curve, x_, values);
    if (count < 2)
        return;
    const int branch = direction < 0 ? 0 : 1;
    if (branch == branch_ && keyName_.isEmpty())
        return;
    keyName_.clear();
    keyIndex_ = -1;
    Place(x_, values[branch], branch);
}

void Tracer::Jump(int direction)
{
    const std::optional<Curve> curve = CurrentCurve();
    if (!curve)
        return;
    const double s = curve->UnitScale();
    const double z = shown_.zoom;
    const Range range{-plot::kHalfWidth * z / s, plot::kHalfWidth * z / s, -plot::kHalfHeight * z / s,
                      plot::kHalfHeight * z / s};
    const std::vector<KeyPoint> points = KeyPointsOf(shown_.topic, coefficients_, range, w_.CurrentSession());
    if (points.empty())
        return;
    const int n = static_cast<int>(points.size());
    int next = -1;
    if (keyIndex_ >= 0 && keyIndex_ < n) {
        next = std::clamp(keyIndex_ + direction, 0, n - 1);
    } else if (!hasPoint_ && !pointer_) {
        next = direction > 0 ? 0 : n - 1;
    } else {
        // From the point, or from the pointer where the curve is out of view.
        if (!hasPoint_) {
            x_ = std::round(pointer_->x());
            y_ = pointer_->y();
        }
        // From a traced point: the first key point beyond it that way, in
        // the order of the list (by x, and upper first at one x).
        auto after = [&](const KeyPoint& p) {
            const double px = s * p.x;
            const double py = p.pole ? -plot::kHalfHeight * z : -s * p.y;
            return px > x_ + 1e-9 || (std::abs(px - x_) <= 1e-9 && py > y_ + 1e-9);
        };
        auto before = [&](const KeyPoint& p) {
            const double px = s * p.x;
            const double py = p.pole ? -plot::kHalfHeight * z : -s * p.y;
            return px < x_ - 1e-9 || (std::abs(px - x_) <= 1e-9 && py < y_ - 1e-9);
        };
        for (int i = 0; i < n && direction > 0 && next < 0; ++i)
            if (after(points[i]))
                next = i;
        for (int i = n - 1; i >= 0 && direction < 0 && next < 0; --i)
            if (before(points[i]))
                next = i;
        if (next < 0)
            return;
    }
    const KeyPoint& p = points[next];
    keyIndex_ = next;
    keyName_ = p.Name();
    pole_ = p.pole;
    const double px = s * p.x;
    const double py = p.pole ? 0.0 : -s * p.y;
    double values[2];
    const int count = curve->Ordinates(px, values);
    Place(px, py, NearestOf(values, count, py));
}

void Tracer::Place(double plotX, double plotY, int branch)
{
    x_ = plotX;
    y_ = plotY;
    branch_ = branch;
    hasPoint_ = true;
    Show();
}

QString Tracer::Readout() const
{
    if (!hasPoint_)
        return QString();
    if (pole_)
        return keyName_ + QStringLiteral(" (x = ") + ReadoutAbscissa(TrigonometricFunctionOnShow(w_), x_) +
               QStringLiteral(")");
    if (!keyName_.isEmpty())
        return keyName_ + QStringLiteral(" (") + ReadoutAbscissa(TrigonometricFunctionOnShow(w_), x_) +
               QStringLiteral(", ") + ReadoutOrdinate(y_) + QStringLiteral(")");
    return PointReadout(TrigonometricFunctionOnShow(w_), x_, y_);
}

void Tracer::Show()
{
    ui::Surface& plot = *w_.plotArea.picPlot;
    // The marker grows with the display size, to be seen from the back of a
    // room, and is outlined in black, which the plot area never shows, so
    // that it stands out on the white axes and the yellow pictures too.
    const double scale = plot.DisplayScale();
    const double stroke = std::max(1.0, std::round(scale));
    auto mark = [&](QLineF line) {
        return ui::Surface::OverlayLine{line, plot::kYellow, stroke, QColor(Qt::black), stroke};
    };
    std::vector<ui::Surface::OverlayLine> marks;
    if (pole_) {
        const double limit = plot::kHalfHeight * shown_.zoom;
        marks.push_back(mark(QLineF(x_, -limit, x_, limit)));
    } else {
        const double arm = kArmPixels * scale;
        const double ax = arm * plot.ScaleWidth() / std::max(1, plot.width());
        const double ay = arm * plot.ScaleHeight() / std::max(1, plot.height());
        marks.push_back(mark(QLineF(x_ - ax, y_, x_ + ax, y_)));
        marks.push_back(mark(QLineF(x_, y_ - ay, x_, y_ + ay)));
    }
    plot.SetOverlay(std::move(marks));
    ShowReadout(Readout());
    emit Moved();
}

void Tracer::ShowReadout(const QString& text)
{
    // Where the readout sits at the current display size.
    const ui::Surface& plot = *w_.plotArea.picPlot;
    const int designWidth = plot.DesignSize().width();
    const double k = designWidth > 0 ? static_cast<double>(plot.width()) / designWidth : 1.0;
    const QPoint home(static_cast<int>(std::lround(readoutHome_.x() * k)),
                      static_cast<int>(std::lround(readoutHome_.y() * k)));
    ui::Label& label = *w_.plotArea.lblCoord;
    label.move(home);
    // On screen only: outputs print the readout's own caption, the pointer's.
    label.SetOverlayCaption(text);
    const int right = plot.width() - kReadoutMargin;
    if (label.x() + label.width() > right) {
        QPoint at(std::max(kReadoutMargin, right - label.width()), home.y());
        if (at.x() < kMinusYLabelRight * k)
            at.ry() -= label.height();
        label.move(at);
    }
}

void Tracer::Drop()
{
    hasPoint_ = false;
    keyName_.clear();
    keyIndex_ = -1;
    pole_ = false;
    w_.plotArea.picPlot->SetOverlay({});
    // The readout shows its own caption again, the pointer's position.
    ShowReadout(QString());
    emit Moved();
}

} // namespace teach
