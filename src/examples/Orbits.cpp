// Orbits: a body at the origin with an elliptical orbit around it, or the
// hyperbolic path of an object that passes it. The theory text's position
// picks the figure, so scrolling down through the text changes the picture.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "core/Numbers.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <algorithm>
#include <cmath>

namespace {

const QLatin1String kEllipseTopic("Orbits");
const QLatin1String kHyperbolaTopic("Orbits1");
// From this theory position on the hyperbolic path is shown.
constexpr int kHyperbolaFromLine = 2;

QString Equation(QChar sign, const QString& x, const QString& y)
{
    using examples::kSquared;
    return QStringLiteral("x") + kSquared + QStringLiteral("/") + x + QStringLiteral(" ") + sign +
           QStringLiteral(" y") + kSquared + QStringLiteral("/") + y + QStringLiteral(" = 1");
}

QString GeneralForm(QChar sign)
{
    const QString a = QStringLiteral("a") + examples::kSquared;
    const QString b = QStringLiteral("b") + examples::kSquared;
    return Equation(sign, a, b);
}

void DrawBody(FunctionWindow& w)
{
    DrawFocusMarker(w.plotArea, QPointF(0.0, 0.0), plot::kBlue);
}

// Draws a segment and its mirror image in the x axis: the upper half of the
// path in cyan, the lower in blue.
void DrawHalves(FunctionWindow& w, double i, double span, double from, double to)
{
    w.plotArea.picPlot->DrawLine(QPointF(i, from), QPointF(i + span, to), plot::kCyan);
    w.plotArea.picPlot->DrawLine(QPointF(i, -from), QPointF(i + span, -to), plot::kBlue);
}

// The visible abscissae, one pixel wider on each side.
double SweepLeft(FunctionWindow& w)
{
    return w.plotArea.picPlot->ScaleLeft() - w.zoomFactor;
}
double SweepRight(FunctionWindow& w)
{
    return w.plotArea.picPlot->ScaleLeft() + w.plotArea.picPlot->ScaleWidth() + w.zoomFactor;
}

// --- The elliptical orbit -------------------------------------------------

void SetUpEllipse(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    examples::HideAxisLabels(w);
    const model::PictureTexts texts = EllipticalOrbitTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.plotArea.lblScale->SetCaption(QString());
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    PrintCoefficientName(w.panel, 0, QStringLiteral("a ="), false);
    PrintCoefficientName(w.panel, 1, QStringLiteral("b ="), false);
    PrintTheoryText(w.titleTheory, kEllipseTopic);
    w.panel.sclCoeff[0]->setValue(70);
    w.panel.sclCoeff[1]->setValue(50);
}

// Keeps a >= b: the scroll bar that the user did not move last follows the
// other. Each assignment runs the slot's change handling at once.
void KeepMajorAxis(FunctionWindow& w)
{
    ui::ScrollBar* a = w.panel.sclCoeff[0];
    ui::ScrollBar* b = w.panel.sclCoeff[1];
    if (w.lastSlotChanged == 0 && b->value() > a->value())
        b->setValue(a->value());
    if (w.lastSlotChanged == 1 && b->value() > a->value())
        a->setValue(b->value());
}

// The upper half of the ellipse centred at (-c, 0), in plot units; 0 outside
// it and for a = 0, where it cannot be computed.
double EllipseOrdinate(double a, double b, double c, double x)
{
    if (a == 0.0)
        return 0.0;
    const double t = (x + c) / a;
    return -10.0 * b * examples::RootOrZero(1.0 - t * t);
}

void ShowEccentricity(FunctionWindow& w, double a, double b)
{
    ui::Surface& title = *w.titleTheory.picTitle;
    title.SetForeColor(plot::kRed);
    title.Clear();
    title.SetFontSize(9);
    // The label first, blanking what stood there; its value over it, when
    // there is an ellipse to have one.
    title.SetPrintPosition(0, 0);
    title.PrintRun(QStringLiteral("Eccentricity = ") + QStringLiteral("           "));
    if (std::max(std::abs(a), std::abs(b)) != 0.0) {
        title.SetPrintPosition(0, 0);
        title.PrintRun(EllipticalOrbitTexts({a, b}).derived.constFirst());
    }
    title.SetFontSize(16.5);
}

void PlotEllipse(FunctionWindow& w)
{
    ui::BusyPointer busy;
    w.currentTopic = kEllipseTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    if (w.CoeffsInitialised(kEllipseTopic) == 0)
        SetUpEllipse(w);
    KeepMajorAxis(w);
    // The scroll positions are the source: a typed value is replaced.
    SetCoefficientText(w.panel, 0, 0.1 * w.panel.sclCoeff[0]->value());
    SetCoefficientText(w.panel, 1, 0.1 * w.panel.sclCoeff[1]->value());
    ShowCoefficientSlots(w.panel, 2);
    const double a = ReadCoefficient(w.panel, 0);
    const double b = ReadCoefficient(w.panel, 1);
    const double c = std::sqrt(std::abs(a * a - b * b));
    if (w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(kEllipseTopic) == 1)
        w.plotArea.picPlot->Clear();
    w.strip.lblFnResult->SetCaption(EllipticalOrbitTexts({a, b}).result);

    // The samples run a tenth of a past each end, where the ordinates are 0
    // and the curve closes on the x axis. Each segment spans one plot unit,
    // so at zoom 2 and 4 the orbit shows as dashes.
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    examples::SweepVisible(-10.1 * std::abs(a) - 10.0 * c, 10.1 * std::abs(a) - 10.0 * c, z, 1.0, SweepLeft(w),
                           SweepRight(w), [&](double i) {
                               const double x = 0.1 * i;
                               const double from = EllipseOrdinate(a, b, c, x);
                               const double to = EllipseOrdinate(a, b, c, x + 0.1);
                               if (-limit < from && from < limit)
                                   DrawHalves(w, i, 1.0, from, to);
                           });
    DrawBody(w);
    ShowEccentricity(w, a, b);
    w.CoeffsInitialised(kEllipseTopic) = 1;
    w.replotSuppressed = 0;
}

// --- The hyperbolic path --------------------------------------------------

void SetUpHyperbola(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    const model::PictureTexts texts = HyperbolicPathTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    PrintCoefficientName(w.panel, 0, QStringLiteral("a ="), false);
    PrintCoefficientName(w.panel, 1, QStringLiteral("b ="), false);
    PrintTheoryText(w.titleTheory, kHyperbolaTopic);
    w.panel.sclCoeff[0]->setValue(50);
    w.panel.sclCoeff[1]->setValue(50);
    SetCoefficientText(w.panel, 0, 0.1 * w.panel.sclCoeff[0]->value());
    SetCoefficientText(w.panel, 1, 0.1 * w.panel.sclCoeff[1]->value());
}

// The upper half of the left branch of (x - c')²/a² - y²/b² = 1, in plot
// units; 0 between the branches and for a = 0, where it cannot be computed.
// Written with ratios so that large typed values do not overflow on the way.
double HyperbolaOrdinate(double a, double b, double focus, double x)
{
    if (a == 0.0)
        return 0.0;
    const double t = (x - focus) / a;
    return -10.0 * std::abs(b) * examples::RootOrZero(t * t - 1.0);
}

void PlotHyperbola(FunctionWindow& w)
{
    ui::BusyPointer busy;
    w.currentTopic = kHyperbolaTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    if (w.CoeffsInitialised(kHyperbolaTopic) == 0)
        SetUpHyperbola(w);
    ShowCoefficientSlots(w.panel, 2);
    const double a = ReadCoefficient(w.panel, 0);
    const double b = ReadCoefficient(w.panel, 1);
    if (w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(kHyperbolaTopic) == 1)
        w.plotArea.picPlot->Clear();
    w.strip.lblFnResult->SetCaption(HyperbolicPathTexts({a, b}).result);
    // Centre to focus; the branch drawn has its focus at the body.
    const double focus = std::hypot(a, b);

    // From the left edge to the vertex at c' - a.
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    examples::SweepVisible(-180.0 * z, 10.0 * (focus - a), z, z, SweepLeft(w), SweepRight(w), [&](double i) {
        const double x = 0.1 * i;
        const double from = HyperbolaOrdinate(a, b, focus, x);
        const double to = HyperbolaOrdinate(a, b, focus, x + 0.1 * z);
        if (-limit < from && from < limit)
            DrawHalves(w, i, z, from, to);
    });
    w.titleTheory.picTitle->SetForeColor(plot::kRed);
    w.titleTheory.picTitle->SetFontSize(8.25);
    DrawBody(w);
    w.CoeffsInitialised(kHyperbolaTopic) = 1;
    w.replotSuppressed = 0;
}

} // namespace

void PlotOrbits(FunctionWindow& w)
{
    // The position is read once; neither figure changes it.
    if (w.titleTheory.sclTheory->value() < kHyperbolaFromLine)
        PlotEllipse(w);
    else
        PlotHyperbola(w);
}

model::PictureTexts EllipticalOrbitTexts(const ExampleValues& values)
{
    const double a = values[0];
    const double b = values[1];
    // The distance from centre to focus over the major half-axis. With a
    // negative b the larger of the two is the major one; with both 0 there
    // is no ellipse and the label stays blank.
    const double major = std::max(std::abs(a), std::abs(b));
    const QString label = QStringLiteral("Eccentricity =");
    const QString eccentricity =
        major == 0.0 ? label
                     : label + QLatin1Char(' ') +
                           QString::fromStdString(Format(std::sqrt(std::abs(a * a - b * b)) / major, "0.00"));
    return {QStringLiteral("Orbits"),
            GeneralForm(QLatin1Char('+')),
            Equation(QLatin1Char('+'), Text(a * a), Text(b * b)),
            {eccentricity}};
}

model::PictureTexts HyperbolicPathTexts(const ExampleValues& values)
{
    return {QStringLiteral("Orbits"),
            GeneralForm(QLatin1Char('-')),
            Equation(QLatin1Char('-'), Text(values[0] * values[0]), Text(values[1] * values[1])),
            {}};
}
