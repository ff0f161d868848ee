// Globe: a sphere as a filled disc with latitude lines, an axis and meridian
// ellipses whose half-widths fall sinusoidally towards the middle. Planet X
// runs it as the second stage of its picture.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <cmath>
#include <numbers>

namespace {

const QLatin1String kTopic("Globe");
constexpr int kLatitudes = 19;
constexpr int kMeridians = 11;

void SetUp(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    const model::PictureTexts texts = GlobeTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.plotArea.lblScale->SetCaption(QString());
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    w.strip.lblFnResult->SetCaption(texts.result);
    PrintCoefficientName(w.panel, 0, QStringLiteral("a ="), false);
    PrintCoefficientName(w.panel, 1, QStringLiteral("b ="), false);
    DrawGrid(w.plotArea, w.zoomFactor);
    PrintTheoryText(w.titleTheory, kTopic);
    // Slot 0's change handling writes both texts while the globe is on show.
    w.panel.sclCoeff[0]->setValue(80);
    w.panel.sclCoeff[1]->setValue(80);
    SetCoefficientText(w.panel, 0, 0.1 * w.panel.sclCoeff[0]->value());
    SetCoefficientText(w.panel, 1, 0.1 * w.panel.sclCoeff[0]->value());
}

// The upper half of the meridian x²/A² + y²/b² = 1, in plot units; 0 outside
// the ellipse and for A = 0, where it cannot be computed.
double MeridianOrdinate(double A, double b, double x)
{
    if (A == 0.0)
        return 0.0;
    const double t = x / A;
    return -10.0 * b * examples::RootOrZero(1.0 - t * t);
}

void DrawPicture(FunctionWindow& w, double a, double b)
{
    ui::Surface& area = *w.plotArea.picPlot;
    // The disc covers what lies under it: the grid, or Planet X's fan.
    if (a > 0.0) {
        area.SetFillSolid(true);
        area.DrawCircle(QPointF(0.0, 0.0), 10.0 * a, plot::kCyan);
        area.SetFillSolid(false);
    }
    // Latitude lines across the ellipse x²/a² + y²/b² = 1; with b = 0 they
    // would divide by zero, and there are none.
    if (b != 0.0) {
        for (int k = 0; k < kLatitudes; ++k) {
            const double y = -0.9 * b + 0.1 * b * k;
            const double t = y / b;
            const double half = a * std::sqrt(1.0 - t * t);
            area.DrawLine(QPointF(-10.0 * half, 10.0 * y), QPointF(10.0 * half, 10.0 * y), plot::kCyan);
        }
    }
    area.DrawLine(QPointF(0.0, -10.0 * b), QPointF(0.0, 10.0 * b), plot::kCyan);

    area.SetForeColor(plot::kWhite);
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    const double left = area.ScaleLeft() - z;
    const double right = area.ScaleLeft() + area.ScaleWidth() + z;
    for (int k = 0; k < kMeridians; ++k) {
        const double A = b * std::sin(std::numbers::pi / 2.0 * (k / 10.0 - 1.0));
        // The samples run a tenth past the ellipse on either side, where the
        // ordinates are 0: short pieces of the equator outside each meridian.
        const double reach = 11.0 * std::abs(A);
        examples::SweepVisible(-reach, reach, z, 1.0, left, right, [&](double i) {
            const double x = 0.1 * i;
            const double from = MeridianOrdinate(A, b, x);
            const double to = MeridianOrdinate(A, b, x + 0.1);
            if (-limit < from && from < limit) {
                area.DrawLine(QPointF(i, from), QPointF(i + 1.0, to), plot::kCyan);
                area.DrawLine(QPointF(i, -from), QPointF(i + 1.0, -to), plot::kCyan);
            }
        });
    }
}

void Globe(FunctionWindow& w, const GlobeCoefficients* preset)
{
    ui::BusyPointer busy;
    examples::SwitchClearBeforePlotOn(w);
    const bool combined = w.combinedDrawing == 1;
    if (!combined) {
        w.plotArea.picPlot->Clear();
        w.currentTopic = kTopic;
        w.currentGroup = QStringLiteral("Examples");
    }
    EnterTopic(w);
    if (combined)
        w.CoeffsInitialised(kTopic) = 1;
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    ShowCoefficientSlots(w.panel, 1);
    GlobeCoefficients c;
    if (combined && preset)
        c = *preset;
    else if (!combined)
        c = {ReadCoefficient(w.panel, 0), ReadCoefficient(w.panel, 1)};
    if (!combined && w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(kTopic) == 1) {
        w.plotArea.picPlot->Clear();
        DrawGrid(w.plotArea, w.zoomFactor);
    }
    DrawPicture(w, c.a, c.b);
    w.plotArea.picPlot->SetForeColor(plot::kCyan);
    w.CoeffsInitialised(kTopic) = 1;
    w.combinedDrawing = 0;
    w.replotSuppressed = 0;
}

} // namespace

void PlotGlobe(FunctionWindow& w) { Globe(w, nullptr); }

void DrawGlobe(FunctionWindow& w, const GlobeCoefficients& preset) { Globe(w, &preset); }

model::PictureTexts GlobeTexts(const ExampleValues&)
{
    return {QStringLiteral("Shape - Globe"), {}, {}, {}};
}
