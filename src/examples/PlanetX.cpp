// Planet X: the fan of Converging Lines with a globe drawn over it, so that
// the lines seem to radiate from the globe's rim. It has no set-up of its own
// and repeats its whole sequence on every run.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "theory/TheoryBox.h"

namespace {

// The fan of the first stage; its result is the one left on show.
constexpr LineCoefficients kFan{3.0, 0.0, 0.0};

} // namespace

void PlotPlanetX(FunctionWindow& w)
{
    ui::BusyPointer busy;
    const model::PictureTexts texts = PlanetXTexts({});
    w.strip.lblFnResult->SetCaption(QString());
    PrintTheoryText(w.titleTheory, QStringLiteral("Combo1"));
    // With combinedDrawing set the reset clears the plot area whatever
    // Clear Before Plot says.
    w.combinedDrawing = 1;
    ResetCoefficientSlots(w);
    w.plotArea.lblFn->SetCaption(texts.title);
    examples::HideAxisLabels(w);
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    w.plotArea.lblScale->SetCaption(QString());
    w.currentTopic = QStringLiteral("Combo1");
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);

    // Each stage sets combinedDrawing back to 0 at its end.
    DrawConvergingLines(w, kFan);
    w.combinedDrawing = 1;
    DrawGlobe(w, GlobeCoefficients{5.0, 5.0});

    // The stages showed their scroll bars; the combined picture has none.
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        w.panel.sclCoeff[i]->hide();
        w.panel.txtCoeff[i]->setText(QString());
        PrintCoefficientName(w.panel, i, QString(), true);
    }
    EnterTopic(w);
    examples::HideAxisLabels(w);
}

model::PictureTexts PlanetXTexts(const ExampleValues&)
{
    return {QStringLiteral("Converging Lines") + QChar(13) + QStringLiteral("and Globe"),
            {},
            ConvergingLinesTexts({kFan.m, kFan.x1, kFan.y1}).result,
            {}};
}
