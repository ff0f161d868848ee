// Hyperbolae: the family x²/a - y²/B = 1 with a fixed and B stepped, in two
// runs: B from 0 to b/10 in tenths, then from 0 to b in whole steps.
#include "examples/Examples.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "examples/ExampleSupport.h"
#include "functions/PlotProcedure.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "theory/TheoryBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QLatin1String kTopic("Hyperbola1");

// A typed b can ask for any number of members. Two members B < B' with
// sqrt(B'/B) < 1 + 1/120 are less than a pixel apart wherever B' is inside
// the range (|y| < 120 zoom, so the gap is below zoom plot units), at every
// zoom, and the members between them add nothing that shows. So k goes up by
// 1 while that is the smaller step (up to k = 119, beyond any scroll
// position), then by that ratio, and always ends on the last member.
constexpr double kMemberRatio = (1.0 + 1.0 / 120.0) * (1.0 + 1.0 / 120.0);

void SetUp(FunctionWindow& w)
{
    using examples::kSquared;
    ResetCoefficientSlots(w);
    const model::PictureTexts texts = HyperbolaeTexts({});
    w.plotArea.lblFn->SetCaption(texts.title);
    w.strip.lblEquationForm->SetCaption(texts.generalForm);
    w.plotArea.lblScale->SetCaption(QStringLiteral("X:  1 unit/division") + QChar(13) +
                                    QStringLiteral("Y:  1 unit/division"));
    PrintCoefficientName(w.panel, 0, QStringLiteral("a ="), false);
    PrintCoefficientName(w.panel, 1, QStringLiteral("b ="), false);
    DrawGrid(w.plotArea, w.zoomFactor);
    PrintTheoryText(w.titleTheory, kTopic);
    w.panel.sclCoeff[0]->setValue(30);
    w.panel.sclCoeff[1]->setValue(120);
    for (int i = 0; i < 2; ++i)
        SetCoefficientText(w.panel, i, 0.1 * w.panel.sclCoeff[i]->value());
}

// One sample of the sweep across the area. A member's ordinates are sqrt(B)
// times the roots kept here, 0 where the radicand is negative.
struct Sample {
    double i;
    double fromRoot;
    double toRoot;
};

// The samples that pass the vertex test, nearest the x axis first.
std::vector<Sample> Samples(double a, double z)
{
    std::vector<Sample> samples;
    const double vertex = 10.0 * std::sqrt(std::abs(a));
    for (int m = 0; m <= 360; ++m) {
        const double i = -180.0 * z + m * z;
        // The sample one plot unit inside each vertex passes, so that each
        // branch ends on the x axis.
        if (!(i <= -vertex + 1.0 || i > vertex - 1.0))
            continue;
        const double x = 0.1 * i;
        const double next = x + 0.1 * z;
        samples.push_back({i, examples::RootOrZero(x * x / a - 1.0), examples::RootOrZero(next * next / a - 1.0)});
    }
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Sample& p, const Sample& q) { return p.fromRoot < q.fromRoot; });
    return samples;
}

// The member x²/a - y²/B = 1, both branches, upper and lower halves. Its
// left ends grow with the root, so the samples past the first one outside
// the range are outside too.
//
// Returns true when the member is so tall that all it drew are strokes that
// start on the x axis and are horizontal or leave it towards a point more
// than 1024 ranges away: every taller member draws the very same strokes to
// within a thousandth of a pixel, and nothing else.
bool DrawMember(FunctionWindow& w, const std::vector<Sample>& samples, double B)
{
    const double z = w.zoomFactor;
    const double limit = 120.0 * z;
    const double scale = -10.0 * std::sqrt(B);
    bool saturated = true;
    for (const Sample& s : samples) {
        const double from = scale * s.fromRoot;
        if (!(-limit < from && from < limit))
            break;
        const double to = scale * s.toRoot;
        w.plotArea.picPlot->DrawLine(QPointF(s.i, from), QPointF(s.i + z, to), plot::kCyan);
        w.plotArea.picPlot->DrawLine(QPointF(s.i, -from), QPointF(s.i + z, -to), plot::kCyan);
        if (s.fromRoot != 0.0 || (s.toRoot != 0.0 && !(std::abs(to) > 1024.0 * limit)))
            saturated = false;
    }
    return saturated;
}

// One run: the members k = 0, 1, ... up to the whole part of b, B = unit * k.
// B = 0 is no hyperbola and is skipped. Once a member is saturated (above)
// the ones up to the last add nothing that shows, and only the last is drawn:
// a typed b of 1e308 costs no more than one of 1e10.
void DrawRun(FunctionWindow& w, const std::vector<Sample>& samples, double b, double unit)
{
    const double last = std::floor(b);
    for (double k = 0.0; k <= last;) {
        if (k > 0.0 && DrawMember(w, samples, unit * k) && k < last) {
            DrawMember(w, samples, unit * last);
            break;
        }
        if (k == last)
            break;
        k = std::min(std::max(k + 1.0, std::floor(k * kMemberRatio)), last);
    }
}

} // namespace

void PlotHyperbolae(FunctionWindow& w)
{
    using examples::kSquared;
    ui::BusyPointer busy;
    w.plotArea.picPlot->Clear();
    w.currentTopic = kTopic;
    w.currentGroup = QStringLiteral("Examples");
    EnterTopic(w);
    if (w.CoeffsInitialised(kTopic) == 0)
        SetUp(w);
    ShowCoefficientSlots(w.panel, 2);
    const double a = ReadCoefficient(w.panel, 0);
    const double b = ReadCoefficient(w.panel, 1);
    if (w.panel.chkClear->Value() == 1 && w.CoeffsInitialised(kTopic) == 1) {
        w.plotArea.picPlot->Clear();
        DrawGrid(w.plotArea, w.zoomFactor);
    }
    w.strip.lblFnResult->SetCaption(HyperbolaeTexts({a, b}).result);
    if (a > 0.0) {
        const std::vector<Sample> samples = Samples(a, w.zoomFactor);
        DrawRun(w, samples, b, 0.1);
        DrawRun(w, samples, b, 1.0);
    }
    w.CoeffsInitialised(kTopic) = 1;
    w.replotSuppressed = 0;
}

model::PictureTexts HyperbolaeTexts(const ExampleValues& values)
{
    using examples::kSquared;
    // The coefficients are written as they stand, not squared.
    return {QStringLiteral("Conic - Hyperbola1"),
            QStringLiteral("x") + kSquared + QStringLiteral("/a - y") + kSquared + QStringLiteral("/b = 1"),
            QStringLiteral("x") + kSquared + QStringLiteral("/") + Text(values[0]) + QStringLiteral(" - y") + kSquared +
                QStringLiteral("/") + Text(values[1]) + QStringLiteral(" = 1"),
            {}};
}
