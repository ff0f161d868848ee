#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class FunctionWindow;

using Coefficients = std::array<double, 5>;

enum class RangeTest {
    LeftEnd,  // the segment is drawn when its left end is inside the vertical range
    EitherEnd // ... when either end is: branches run on to the edge near a pole
};

// Everything in which one function of the catalogue differs from another;
// PlotFunction runs the common procedure from it.
struct FunctionDescriptor {
    const char* topic;
    const char* group = nullptr; // set right after the topic, when given
    QString title;
    QString generalForm;
    QString xLegend;
    QString yLegend;
    std::vector<QString> names; // printed into the name boxes, slot by slot
    bool clearNameBoxes = false;
    bool alwaysReset = false; // otherwise the slots reset only with Clear Before Plot on
    std::vector<int> defaults;           // scroll values, slot by slot
    std::vector<double> defaultTextScale; // text of slot i = scale * scroll value
    int visibleSlots = 0;
    QString theoryKey;
    QString (*resultText)(const Coefficients&) = nullptr;
    // The derived quantities the title strip shows, line by line; none when
    // not given.
    QStringList (*derivedText)(const Coefficients&) = nullptr;

    // The sampled curve: plot ordinate of the value at x (in units).
    double (*ordinate)(const Coefficients&, double x) = nullptr;
    // When given and false, no sample is computed and nothing is drawn.
    bool (*computes)(const Coefficients&) = nullptr;
    bool samplesFromOne = false; // i from 1 instead of from -180 * zoom
    RangeTest rangeTest = RangeTest::LeftEnd;
    // A failed sample (zero divisor, non-finite value) keeps the previous
    // value of the same end instead of being taken as it is.
    bool guarded = false;
    QColor colour{0, 255, 255};

    // Replaces the sampled curve for functions drawn otherwise.
    void (*draw)(FunctionWindow&, const Coefficients&) = nullptr;
    // When given, `draw` replaces the sampled curve only for the coefficients
    // where this holds (a line through two points is swept unless vertical).
    bool (*drawsInstead)(const Coefficients&) = nullptr;
};

// Resets the theory position (except for the Orbits topics) and clears the
// set-up flags of every other topic.
void EnterTopic(FunctionWindow& w);

// The common plot procedure of every catalogue function.
void PlotFunction(FunctionWindow& w, const FunctionDescriptor& d);

// Draws a function's curve for the coefficients as its plot does, and
// nothing else of its plot (no label, no set-up).
void DrawFunctionCurve(FunctionWindow& w, const FunctionDescriptor& d, const Coefficients& c);

// The coefficients as they stand in the text boxes of slots 0 to count - 1.
Coefficients ReadCoefficients(const FunctionWindow& w, int count);

// The general number text, as a QString.
QString Text(double v);
