#pragma once

#include "ui/Controls.h"
#include "ui/Surface.h"
#include "ui/Window.h"

#include <QString>

#include <array>
#include <functional>

// The window's controls, grouped by the part of the window they sit in. A
// room that works on one part is handed that part and reaches nothing else.
namespace parts {

inline constexpr int kSlots = 5;

// The plot area and the labels inside it.
struct PlotAreaPart {
    ui::Surface* picPlot = nullptr;
    ui::Label* lblFn = nullptr;
    ui::Label* lblScale = nullptr;
    ui::Label* lblCoord = nullptr;
    // The axis labels "+Y", "-X", "+X" and "-Y" at the ends of the axes.
    ui::Label* lblPlusY = nullptr;
    ui::Label* lblMinusX = nullptr;
    ui::Label* lblPlusX = nullptr;
    ui::Label* lblMinusY = nullptr;
};

// The equation strip under the plot area.
struct EquationStripPart {
    ui::Label* lblGeneralForm = nullptr;
    ui::Label* lblEquationForm = nullptr;
    ui::Label* lblResultHeading = nullptr; // the row header "Result"
    ui::Label* lblFnResult = nullptr;
    // The typed function's box in place of the general form, its Degrees
    // option, and the line under it that names a fault in it.
    ui::TextBox* txtOwnFunction = nullptr;
    ui::CheckBox* chkDegrees = nullptr;
    ui::Light* picDegreesLite = nullptr;
    ui::Label* lblOwnFault = nullptr;
};

// The coefficient panel: the slots, Replot and the two options.
struct PanelPart {
    ui::Label* lblCoefficientsHeading = nullptr; // the heading "Coefficients"
    std::array<ui::Surface*, kSlots> picCoeff{};
    std::array<ui::TextBox*, kSlots> txtCoeff{};
    std::array<ui::ScrollBar*, kSlots> sclCoeff{};
    ui::Surface* picReplot = nullptr;
    ui::CheckBox* chkClear = nullptr;
    ui::Light* picClrLite = nullptr;
    ui::CheckBox* chkPlot = nullptr;
    ui::Light* picPlotLite = nullptr;
    // The names printed in the name boxes, bare ("a", "x1"); empty for a
    // slot not named.
    std::array<QString, kSlots> coefficientNames{};
    // What one step of a slot's bar is worth in its text for the topic on
    // show: the window answers from the topic registry, which the panel
    // sits under.
    std::function<double(int slot)> stepScale;
    // Called when an option is set, by a click or from code.
    std::function<void()> optionChanged;
};

// The title strip and the theory box under everything.
struct TitleTheoryPart {
    ui::Surface* picTitle = nullptr;
    ui::Surface* picText = nullptr;
    ui::ScrollBar* sclTheory = nullptr;
};

// The menu bar's entries.
struct MenusPart {
    ui::MenuEntry* mnFile = nullptr;
    ui::MenuEntry* mnPrint = nullptr;
    ui::MenuEntry* mnExit = nullptr;
    ui::MenuEntry* mnSelectFunction = nullptr;
    ui::MenuEntry* mnSinusoid = nullptr;
    ui::MenuEntry* mnSine = nullptr;
    ui::MenuEntry* mnCosine = nullptr;
    ui::MenuEntry* mnTangent = nullptr;
    ui::MenuEntry* mnCosecant = nullptr;
    ui::MenuEntry* mnSecant = nullptr;
    ui::MenuEntry* mnCotangent = nullptr;
    ui::MenuEntry* mnConic = nullptr;
    ui::MenuEntry* mnCircle = nullptr;
    ui::MenuEntry* mnEllipse = nullptr;
    ui::MenuEntry* mnParabola = nullptr;
    ui::MenuEntry* mnHyperbola = nullptr;
    ui::MenuEntry* mnPolynomial = nullptr;
    ui::MenuEntry* mnLine = nullptr;
    ui::MenuEntry* mnPointSlope = nullptr;
    ui::MenuEntry* mnSlopeIntercept = nullptr;
    ui::MenuEntry* mnTwoPoint = nullptr;
    ui::MenuEntry* mnSegment = nullptr;
    ui::MenuEntry* mnExpLog = nullptr;
    ui::MenuEntry* mnExp = nullptr;
    ui::MenuEntry* mnLog = nullptr;
    ui::MenuEntry* mnOwnFunction = nullptr;
    ui::MenuEntry* mnView = nullptr;
    ui::MenuEntry* mnZoomIn = nullptr;
    ui::MenuEntry* mnZoomOut = nullptr;
    ui::MenuEntry* mnExamples = nullptr;
    ui::MenuEntry* mnLinA = nullptr;
    ui::MenuEntry* mnHyperbola1 = nullptr;
    ui::MenuEntry* mnSine1 = nullptr;
    ui::MenuEntry* mnGlobe = nullptr;
    ui::MenuEntry* mnMirror = nullptr;
    ui::MenuEntry* mnCombo1 = nullptr;
    ui::MenuEntry* mnOrbits = nullptr;
    ui::MenuEntry* mnHelp = nullptr;
    ui::MenuEntry* mnTheory = nullptr;
    ui::MenuEntry* mnSetCoeff = nullptr;
    ui::MenuEntry* mnClrBefPlot = nullptr;
    ui::MenuEntry* mnPlotOnChg = nullptr;
    ui::MenuEntry* mnReplot = nullptr;
    ui::MenuEntry* mnEqnFormRes = nullptr;
    ui::MenuEntry* mnAbout = nullptr;
};

} // namespace parts
