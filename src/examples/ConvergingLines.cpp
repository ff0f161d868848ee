// Converging Lines: a fan of 41 straight lines through one point, with slopes
// from -m to m. Planet X runs it as the first stage of its picture.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <cmath>

namespace {

const QLatin1String kTopic("LinA");
constexpr int kLines = 41;

// " - " for a value that is subtracted as it stands, " + " for a negative one.
QString SignBefore(double v) { return v < 0.0 ? QStringLiteral(" + ") : QStringLiteral(" - "); }

// The point-slope equation through (x1, y1), with m kept as a letter.
QString ResultText(double x1, double y1)
{
    QString text = QStringLiteral("y");
    if (y1 != 0.0)
        text += SignBefore(y1) + Text(std::abs(y1));
    text += QStringLiteral(" = ");
    if (x1 != 0.0)
        text += QStringLiteral("m(x") + SignBefore(x1) + Text(std::abs(x1)) + QStringLiteral(")");
    else
        text += QStringLiteral("m.x");
    return text;
}

void SetUp(FunctionWindow& w)
{
    ResetCoefficientSlots(w);
    const model::PictureTexts texts = ConvergingLinesTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    w.plotArea.lblScale->SetCaption(QStringLiteral("X:  1 unit/division") + QChar(13) +
                                    QStringLiteral("Y:  1 unit/division"));
    DrawGrid(w.plotArea, w.zoomFactor);
    PrintTheoryText(w.titleTheory, kTopic);
    PrintCoefficientName(w.panel, 0, QStringLiteral("m ="), false);
    PrintCoefficientName(w.panel, 1, QStringLiteral("x1 ="), false);
    PrintCoefficientName(w.panel, 2, QStringLiteral("y1 ="), false);
    const int defaults[] = {30, 0, 0};
    for (int i = 0; i < 3; ++i)
        w.panel.sclCoeff[i]->setValue(defaults[i]);
    for (int i = 0; i < 3; ++i)
        SetCoefficientText(w.panel, i, 0.1 * w.panel.sclCoeff[i]->value());
}

void DrawFan(FunctionWindow& w, const LineCoefficients& c)
{
    const double z = w.zoomFactor;
    const int last = static_cast<int>(std::lround(180.0 * z));
    const double limit = 120.0 * z;
    for (int k = 0; k < kLines; ++k) {
        const double s = -c.m + k * 0.05 * c.m;
        for (int i = -last; i <= last; ++i) {
            const double x = 0.1 * i;
            const double from = -10.0 * (s * (x - c.x1) + c.y1);
            const double to = -10.0 * (s * (x - c.x1 + 0.1) + c.y1);
            if (-limit < from && from < limit)
                w.plotArea.picPlot->DrawLine(QPointF(i, from), QPointF(i + 1, to), plot::kCyan);
        }
    }
}

void ConvergingLines(FunctionWindow& w, const LineCoefficients* preset)
{
    ui::BusyPointer busy;
    // While Planet X draws, the lines are one stage of its picture: its keys
    // stay, nothing is cleared and the set-up is skipped.
    const bool combined = w.combinedDrawing == 1;
    if (!combined) {
        w.currentTopic = kTopic;
        w.plotArea.picPlot->Clear();
        w.currentGroup = kTopic;
    }
    EnterTopic(w);
    if (combined)
        w.CoeffsInitialised(kTopic) = 1;
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    for (int i = 0; i < 3; ++i)
        w.panel.sclCoeff[i]->show();
    LineCoefficients c;
    if (combined && preset)
        c = *preset;
    else if (!combined)
        c = {ReadCoefficient(w.panel, 0), ReadCoefficient(w.panel, 1), ReadCoefficient(w.panel, 2)};
    // The area was cleared above, so with Clear Before Plot off a replot
    // shows the fan alone, without grid.
    if (!combined && w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(kTopic) == 1)
        DrawGrid(w.plotArea, w.zoomFactor);
    w.strip.lblFnResult->SetCaption(ConvergingLinesTexts({c.m, c.x1, c.y1}).result);
    DrawFan(w, c);
    w.CoeffsInitialised(kTopic) = 1;
    w.combinedDrawing = 0;
    w.replotSuppressed = 0;
}

} // namespace

void PlotConvergingLines(FunctionWindow& w) { ConvergingLines(w, nullptr); }

model::PictureTexts ConvergingLinesTexts(const ExampleValues& values)
{
    return {QStringLiteral("Line:") + QChar(13) + QStringLiteral("Point-Slope Form"),
            QStringLiteral("y - y1 = m(x - x1)"),
            ResultText(values[1], values[2]),
            {}};
}

void DrawConvergingLines(FunctionWindow& w, const LineCoefficients& preset) { ConvergingLines(w, &preset); }
