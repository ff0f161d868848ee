#pragma once

#include "functions/PlotProcedure.h"

#include <QChar>
#include <QString>

#include <vector>

class FunctionWindow;

// What the four conics share: "Conic - " and the topic as the title, one
// unit per division on both axes, the slots reset at every set-up, texts of
// 0.1 x the scroll value, theory text under the topic's own name.
FunctionDescriptor ConicDescriptor(const char* topic, const QString& generalForm, std::vector<QString> names,
                                   std::vector<int> defaults);

// The superscript two of the labels and result equations (character 178).
inline constexpr QChar kSquared{0xB2};

// Replaces whatever the title strip shows by the descriptor's lines of red
// text (one or two): the derived quantities of the conic on show.
void PrintConicReadout(FunctionWindow& w, const FunctionDescriptor& d, const Coefficients& k);

// Format(v, pattern) as a QString.
QString Formatted(double v, const char* pattern);

// sqrt(|p^2 - q^2|) and sqrt(p^2 + q^2) as written, falling back to forms
// that do not square when a square leaves the double range, so that a typed
// 1e300 still gives its true (finite) distance.
double RootOfDifferenceOfSquares(double p, double q);
double RootOfSumOfSquares(double p, double q);
