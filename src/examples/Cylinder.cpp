// Cylinder: a side view and an end view. The side view's horizontal lines lie
// at the heights of the ends of the end view's spokes, R.sin of their angles.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <cmath>

namespace {

const QLatin1String kTopic("Sine1");
const QPointF kEndCentre(100.0, 0.0);
constexpr int kAngles = 11;

void SetUp(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    const model::PictureTexts texts = CylinderTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    w.plotArea.lblScale->SetCaption(QString());
    PrintCoefficientName(w.panel, 0, QStringLiteral("R ="), false);
    PrintTheoryText(w.titleTheory, kTopic);
    w.panel.sclCoeff[0]->setValue(50);
    SetCoefficientText(w.panel, 0, 0.1 * w.panel.sclCoeff[0]->value());
    w.panel.txtCoeff[1]->setText(QString());
    w.panel.txtCoeff[2]->setText(QString());
}

// The angles -90 to 90 degrees in steps of 18, in radians: the phase
// t = -4.5 + 0.9 k of a sine with 20 degrees to the division.
double Angle(int k) { return (-4.5 + 0.9 * k) * 4.0 * std::atan(1.0) / 9.0; }

} // namespace

void PlotCylinder(FunctionWindow& w)
{
    ui::BusyPointer busy;
    examples::SwitchClearBeforePlotOn(w);
    w.currentTopic = kTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    w.plotArea.picPlot->Clear();
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    w.panel.sclCoeff[0]->show();
    const double R = ReadCoefficient(w.panel, 0);
    w.plotArea.picPlot->Clear();
    examples::HideAxisLabels(w);
    w.strip.lblFnResult->SetCaption(CylinderTexts({}).result);

    ui::Surface& area = *w.plotArea.picPlot;
    area.DrawBox(QPointF(-150.0, 10.0 * R), QPointF(0.0, -10.0 * R), plot::kCyan);
    // A radius of 0 or less has no circle to draw.
    if (R > 0.0)
        area.DrawCircle(kEndCentre, 10.0 * R, plot::kCyan);
    // The side lines: the sine profile with no x term, constant along each
    // line. The picture has fixed coordinates, so the test does not zoom.
    for (int k = 0; k < kAngles; ++k) {
        const double y = -10.0 * R * std::sin(Angle(k));
        if (!(-120.0 < y && y < 120.0))
            continue;
        for (int i = -150; i <= 0; ++i)
            area.DrawLine(QPointF(i, y), QPointF(i + 1, y), plot::kCyan);
    }
    for (int k = 0; k < kAngles; ++k) {
        const double across = 10.0 * R * std::cos(Angle(k));
        const double down = 10.0 * R * std::sin(Angle(k));
        area.DrawLine(kEndCentre, kEndCentre + QPointF(across, down), plot::kCyan);
        area.DrawLine(kEndCentre, kEndCentre + QPointF(-across, down), plot::kCyan);
        area.DrawLine(kEndCentre, kEndCentre + QPointF(0.0, 5.0 * R), plot::kCyan);
    }
    w.CoeffsInitialised(kTopic) = 1;
    w.replotSuppressed = 0;
}

model::PictureTexts CylinderTexts(const ExampleValues&)
{
    return {QStringLiteral("Shape - Cylinder"), {}, {}, {}};
}
