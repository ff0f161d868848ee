#pragma once

#include "expr/Curve.h"
#include "functions/PlotProcedure.h"

#include <QString>

#include <optional>

namespace teach {

// The curve of a catalogue function as the plot area shows it, in plot units
// (ten per division, y growing downwards), for following it point by point.
class Curve {
public:
    // Nothing when the topic is not a catalogue function.
    static std::optional<Curve> Of(const QString& topic, const Coefficients& c, double zoom);
    // A typed function's curve, its x read in the function's units
    // (unitsPerGridUnit of them a division); the function outlives it.
    static Curve Typed(const expr::Compiled& f, const expr::Params& p, double unitsPerGridUnit);

    // The ordinates at plotX, upper first: none, one, or two where the curve
    // has two values at one x (circle, ellipse, hyperbola).
    int Ordinates(double plotX, double out[2]) const;
    // A vertical line (or segment) has one x and any y between its ends.
    bool Vertical() const { return vertical_; }
    double VerticalX() const { return verticalX_; }
    double VerticalTop() const { return verticalTop_; }
    double VerticalBottom() const { return verticalBottom_; }
    // Plot units per unit of the function's own x and y: 10, and 10 times
    // the zoom for the segment, which keeps its place on the screen.
    double UnitScale() const { return unitScale_; }
    // How many values it can have at one x: 2 for the circle, the ellipse
    // and the hyperbola, 1 for the others.
    int Branches() const;

private:
    QString topic_;
    const expr::Compiled* typed_ = nullptr;
    expr::Params params_{};
    double unitsPerGridUnit_ = 1.0;
    Coefficients c_{};
    const FunctionDescriptor* descriptor_ = nullptr;
    double unitScale_ = 10.0;
    bool vertical_ = false;
    double verticalX_ = 0.0;
    double verticalTop_ = 0.0;
    double verticalBottom_ = 0.0;
};

} // namespace teach
