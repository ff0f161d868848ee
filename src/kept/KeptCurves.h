#pragma once

#include "model/Session.h"

#include <QObject>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class FunctionWindow;
class QFontMetricsF;
class QPainter;

namespace ui {
class MenuEntry;
class Surface;
} // namespace ui

namespace kept {

class LegendReader;

// One line of the legend: the curve's colour and dashes, and its equation.
struct LegendLine {
    QColor colour;
    std::vector<double> dashes;
    QString equation;
    QString spoken; // what a screen reader reads for it
};

// Curves kept on show beside the one plotted (View > "Keep Curve", "Clear
// Kept Curves"), a legend of them in the plot area's emptiest corner, and
// the numbers along the axes (View > "Axis Numbers").
//
// A kept curve is its topic and its slots' texts (a typed function's also
// its text and Degrees option): it is drawn again by its topic's own
// procedure whenever the grid is, so it follows every range. It is drawn
// where the topic plotted has axes of its kind (units, or degrees for the
// trigonometric family and a typed function in degrees); over a picture of
// the other kind, or an example, it waits unseen.
class KeptCurves : public QObject {
    Q_OBJECT
public:
    explicit KeptCurves(FunctionWindow& w);
    ~KeptCurves() override;

    ui::MenuEntry* mnKeep = nullptr;
    ui::MenuEntry* mnClear = nullptr;
    ui::MenuEntry* mnAxisNumbers = nullptr;

    const std::vector<model::KeptCurve>& Curves() const { return curves_; }
    // A session's kept curves, drawn at once when they are not those kept.
    void SetCurves(const std::vector<model::KeptCurve>& curves);

    // Why "Keep Curve" cannot keep the curve on show; empty when it can.
    QString WhyNotKeep() const;
    void Keep();
    void Clear();

    bool AxisNumbersOn() const { return axisNumbers_; }
    void SetAxisNumbers(bool on);

    // What the grid's drawing and a plot call.
    void DrawKept();
    void Plotted();

    // The legend as shown: its place in the plot area's design pixels (empty
    // while none shows) and its lines, the curve on show first.
    QRectF LegendPlace() const { return legendPlace_; }
    const std::vector<LegendLine>& Legend() const { return legend_; }

private:
    // How the legend's lines are laid out: in columns of `rows` lines,
    // `column` design pixels apart, each equation elided at a width.
    struct LegendShape {
        int rows = 0;
        double column = 0.0;
        double equationWidth = 0.0;
        QSizeF size;
    };
    // The columns the lines need to fit a height, across at most a width.
    LegendShape ShapeOf(const QFontMetricsF& metrics, double height, double width) const;
    void DrawCurve(std::size_t index);
    void RefreshEntries();
    void RefreshLegend();
    void PlaceReader();
    void PaintTop(QPainter& painter, const std::function<QColor(const QColor&)>& recolour) const;

    FunctionWindow& w_;
    std::vector<model::KeptCurve> curves_;
    // The kept curves in the picture now, by index.
    std::vector<std::size_t> drawn_;
    // The curve on show as last plotted.
    model::KeptCurve plotted_;
    bool axisNumbers_ = false;
    std::vector<LegendLine> legend_;
    QRectF legendPlace_;
    int legendRows_ = 0;
    double legendColumn_ = 0.0;
    double elideAt_ = 0.0;
    LegendReader* reader_ = nullptr;
    // Where the procedures of kept conics write their readouts, so that the
    // title strip keeps the one of the curve on show.
    std::unique_ptr<ui::Surface> scratchStrip_;
};

void AddKeptCurves(FunctionWindow& w);
KeptCurves* KeptOf(FunctionWindow& w);
const KeptCurves* KeptOf(const FunctionWindow& w);

// Called when the grid is drawn afresh: the kept curves that share the axes
// of the topic being plotted go under its curve.
void DrawKeptCurves(FunctionWindow& w);
// Called when a catalogue function's curve is drawn.
void CurvePlotted(FunctionWindow& w);

} // namespace kept
