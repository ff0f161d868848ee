/*
 * Reads the text typed as a function, puts its parameters on the coefficient slots, and draws its
 * curve and finds its key points. PlotOwnFunction is the main path: it reads the box, sets the
 * slots up afresh when the parameter letters have changed, takes the values back from the slots,
 * and draws with them. The window's ownFunction keeps the last text that read without a fault, so
 * a faulty text never replaces it. The picture texts and a session's key points do not use it:
 * they read the session's own text again. Code here that moves several bars raises
 * replotSuppressed first and lowers it afterwards.
 */
#include "own/OwnFunction.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "app/Topics.h"
#include "core/Numbers.h"
#include "expr/Calculus.h"
#include "expr/Print.h"
#include "kept/KeptCurves.h"
#include "model/Session.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"
#include "speech/Speech.h"
#include "teach/KeyPoints.h"
#include "theory/TheoryBox.h"
#include "ui/Fonts.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace own {

namespace {

const QColor kCurve(0, 255, 255);
const QColor kNavy(0, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);

// A parameter's bar runs from -10 to 10 in tenths at first; a typed value
// beyond widens it, up to this many tenths either way.
constexpr int kBarEnd = 100;
// A million tenths lets a bar reach 100000 either way.
constexpr int kWidestBarEnd = 1000000;
// The panel's bars run this far either way for every other topic.
constexpr int kCatalogueBarEnd = 300;

// Ten plot units are one grid division; plot y grows downwards.
constexpr double kPlotPerUnit = 10.0;

QString Legend(bool degrees)
{
    return degrees ? QStringLiteral("X: 20 degrees/division") : QStringLiteral("X:  1 unit/division");
}

// The letters of the parameters on the slots, in slot order.
QString SlotLetters(const FunctionWindow& w)
{
    // For a function of a and k this gives "ak", the same form PlotOwnFunction builds from
    // slotParams, so comparing the two strings shows whether the slots still fit the function.
    // Names longer than one letter, such as "x1", are left out.
    QString letters;
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (SlotInUse(w.panel, i) && w.panel.coefficientNames[i].size() == 1)
            letters += w.panel.coefficientNames[i];
    return letters;
}

// Names the slots after the function's parameters, starting each at 1; a
// function typed over another keeps the values of the parameters they share.
void SetUpSlots(FunctionWindow& w, const TypedFunction& f, bool keepValues)
{
    // Indexed by parameter, not by slot, so a value follows its letter: when "a*x + k" becomes
    // "k*x", the text of k moves from slot 1 to slot 0. The texts must be collected here, before
    // the slots are reset and renamed.
    std::array<QString, expr::kParams> kept;
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (keepValues && SlotInUse(w.panel, i) && w.panel.coefficientNames[i].size() == 1) {
            const auto letter = std::find(expr::kParamLetters.begin(), expr::kParamLetters.end(),
                                          w.panel.coefficientNames[i].at(0).toLatin1());
            if (letter != expr::kParamLetters.end())
                kept[letter - expr::kParamLetters.begin()] = w.panel.txtCoeff[i]->text();
        }
    ResetCoefficientSlots(w);
    // Held up while the names, ranges and values are changed one by one, so that no replot runs on
    // slots that are only partly set.
    ++w.replotSuppressed;
    for (std::size_t i = 0; i < f.slotParams.size(); ++i) {
        const int slot = static_cast<int>(i);
        const int param = f.slotParams[i];
        // This also records the bare letter in coefficientNames, which SlotLetters and the search
        // for kept values rely on at the next plot.
        PrintCoefficientName(w.panel, slot, QLatin1Char(expr::kParamLetters[param]) + QStringLiteral(" ="), true);
        ui::ScrollBar* bar = w.panel.sclCoeff[slot];
        bar->setRange(-kBarEnd, kBarEnd);
        const QString text = kept[param];
        const double value = text.isEmpty() ? 1.0 : ReadNumber(text.toStdString());
        // A value of 2.5 puts the bar at 25; a kept 25 would be 250 and is clamped to 100, while
        // the box still gets the full 25. The text is written after the bar is moved, so that it
        // has the last word over anything the bar's move writes there.
        bar->setValue(static_cast<int>(std::lround(std::clamp(value * 10.0, -1.0 * kBarEnd, 1.0 * kBarEnd))));
        if (text.isEmpty())
            SetCoefficientText(w.panel, slot, 1.0);
        else
            w.panel.txtCoeff[slot]->setText(text);
    }
    // A slot not in use holds nothing, whatever the function before it had.
    // Its box stays empty: the bar is moved without writing it.
    for (int slot = static_cast<int>(f.slotParams.size()); slot < FunctionWindow::kSlots; ++slot) {
        const QSignalBlocker quiet(w.panel.sclCoeff[slot]);
        w.panel.sclCoeff[slot]->setValue(0);
    }
    --w.replotSuppressed;
    // Showing the bars is what makes SlotInUse true for these slots.
    ShowCoefficientSlots(w.panel, static_cast<int>(f.slotParams.size()));
}

// Red while the option is on, as the panel's lights are.
void ShowDegreesLight(FunctionWindow& w)
{
    w.strip.picDegreesLite->SetColour(w.strip.chkDegrees->Value() == 1 ? kRed : QColor(0, 0, 0));
}

// The result and the fault line take turns: an empty message brings the result back, so the same
// call both reports a fault and clears one.
void ShowFault(FunctionWindow& w, const QString& message)
{
    w.strip.lblOwnFault->SetCaption(message);
    w.strip.lblOwnFault->setVisible(!message.isEmpty());
    w.strip.lblFnResult->setVisible(message.isEmpty());
    w.strip.txtOwnFunction->setAccessibleDescription(message);
    // Said as the window's other outcomes are, at once.
    if (!message.isEmpty())
        speech::Announce(w, message);
}

} // namespace

// With slotParams {0, 4} and c starting {2, 3}, parameter 0 becomes 2, parameter 4 becomes 3 and
// the others stay 0. The loop ends at the shorter of the two lists.
expr::Params TypedFunction::ParamsOf(const Coefficients& c) const
{
    expr::Params p{};
    for (std::size_t i = 0; i < slotParams.size() && i < c.size(); ++i)
        p[slotParams[i]] = c[i];
    return p;
}

// On a fault only error is filled and the function stays as default-constructed, which callers
// that ignore the message detect with Empty().
Reading Read(const QString& text, bool degrees)
{
    Reading r;
    // Kept in a variable because the string_view given to the parser points into its bytes.
    const QByteArray utf8 = text.toUtf8();
    expr::ParseResult parsed = expr::Parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!parsed.Ok()) {
        r.error = QString::fromStdString(parsed.error);
        return r;
    }
    r.function.text = text;
    r.function.tree = std::move(parsed.tree);
    r.function.degrees = degrees;
    r.function.compiled = expr::Compiled::Of(r.function.tree, degrees);
    // Asked of the moved-to tree, since parsed.tree has been given away. Going through the indices
    // in ascending order makes the slot order independent of the typing order: "k + a*x" still has
    // a before k.
    const auto used = r.function.tree.UsedParams();
    for (int i = 0; i < expr::kParams; ++i)
        if (used[i])
            r.function.slotParams.push_back(i);
    return r;
}

// The text is whatever a default-constructed session holds.
QString DefaultText() { return model::Session().function; }

// Built once, at the first call, so the reference stays good for later callers. Its x legend is
// the one for plain units; PlotOwnFunction writes the legend that fits the Degrees option itself.
const FunctionDescriptor& OwnFunctionDescriptor()
{
    static const FunctionDescriptor d = [] {
        FunctionDescriptor f;
        f.topic = kTopic;
        f.group = kTopic;
        f.title = QStringLiteral("Own Function");
        f.generalForm = QStringLiteral("y =");
        f.xLegend = Legend(false);
        f.yLegend = QStringLiteral("Y:  1 unit/division");
        f.theoryKey = QString::fromLatin1(kTopic);
        return f;
    }();
    return d;
}

// A session text that does not read gives just the title and general form. Otherwise the function
// is printed twice, with the slots' values put in and with its letters.
model::PictureTexts OwnFunctionTexts(const Coefficients& values, const model::Session& shown)
{
    const FunctionDescriptor& d = OwnFunctionDescriptor();
    const TypedFunction f = Read(shown.function, shown.degrees).function;
    if (f.Empty())
        return {d.title, d.generalForm, QString(), {}, QString()};
    const QString y = QStringLiteral("y = ");
    return {d.title, d.generalForm,
            y + QString::fromStdString(expr::Print(expr::WithValues(f.tree, f.ParamsOf(values)))), {},
            y + QString::fromStdString(expr::Print(f.tree))};
}

void ShowOwnFunctionBox(FunctionWindow& w, bool show)
{
    w.strip.txtOwnFunction->setVisible(show);
    w.strip.chkDegrees->setVisible(show);
    w.strip.picDegreesLite->setVisible(show);
    ShowDegreesLight(w);
    w.strip.lblEquationForm->setVisible(!show);
    // A fault may have hidden the result, which the next topic needs, so both labels are put back.
    if (!show) {
        w.strip.lblOwnFault->hide();
        w.strip.lblFnResult->show();
    }
}

void LeaveOwnFunction(FunctionWindow& w)
{
    // isVisibleTo asks whether the box would show if the client were showing, so the test holds
    // even while the window itself is hidden.
    if (!w.strip.txtOwnFunction->isVisibleTo(w.Client()))
        return;
    ShowOwnFunctionBox(w, false);
    // The catalogue's bars have the panel's own range, which the typed
    // function's parameters narrowed or widened.
    ++w.replotSuppressed;
    // Narrowing a range can move a bar: one at 500 is pulled back to 300. That is why replots are
    // held off around the loop.
    for (ui::ScrollBar* bar : w.panel.sclCoeff)
        bar->setRange(-kCatalogueBarEnd, kCatalogueBarEnd);
    --w.replotSuppressed;
}

// At zoom 1 the view is 36 grid units wide and 24 high. With degrees on, x therefore runs from
// -360 to 360, while y is not scaled.
void DrawTypedCurve(FunctionWindow& w, const TypedFunction& f, const Coefficients& c)
{
    const expr::Params p = f.ParamsOf(c);
    const double z = w.zoomFactor;
    const double unit = f.UnitsPerGridUnit();
    const double dpr = w.plotArea.picPlot->devicePixelRatioF();
    expr::View view;
    view.left = -18.0 * z * unit;
    view.right = 18.0 * z * unit;
    view.bottom = -12.0 * z;
    view.top = 12.0 * z;
    // Sampled at device pixels, so a plot 360 wide at a ratio of 1.5 gets 540 columns. The lower
    // limit of 1 keeps a plot without width from asking for none.
    view.columns = std::max(1, static_cast<int>(std::lround(w.plotArea.picPlot->width() * dpr)));
    view.rows = std::max(1, static_cast<int>(std::lround(w.plotArea.picPlot->height() * dpr)));
    const expr::Samples samples = expr::Sample(f.compiled, p, view);
    // Undoes the degree scaling and turns y over: with degrees on, the point (180, 1) lands at
    // (90, -10).
    auto at = [&](const expr::Point& q) { return QPointF(q.x / unit * kPlotPerUnit, -q.y * kPlotPerUnit); };
    // Lines join points within a piece only, so gaps between pieces stay open. A piece of a single
    // point draws nothing.
    for (const auto& piece : samples.pieces)
        for (std::size_t i = 1; i < piece.size(); ++i)
            w.plotArea.picPlot->DrawLine(at(piece[i - 1]), at(piece[i]), kCurve);
}

// The panel's text boxes must exist before this runs, because their edits are connected here.
void BuildOwnFunctionControls(FunctionWindow& w)
{
    ui::Form* form = w.Client();
    const QFont font = ui::MakeFont(ui::Face::Arial, 9.75);
    w.strip.txtOwnFunction = new ui::TextBox(form, QRect(64, 279, 241, 19), font, kNavy, QColor(255, 255, 255));
    w.strip.txtOwnFunction->setMaxLength(static_cast<int>(expr::kMaxCharacters));
    w.strip.txtOwnFunction->setAccessibleName(QStringLiteral("Own function, y ="));
    w.strip.txtOwnFunction->setText(DefaultText());
    w.ownFunction = Read(DefaultText(), false).function;
    w.strip.txtOwnFunction->hide();
    w.strip.chkDegrees = new ui::CheckBox(form, QRect(312, 280, 69, 17), QStringLiteral(" Degrees"),
                                          ui::MakeFont(ui::Face::SansSerif, 8.25), kNavy, kLightGrey);
    w.strip.chkDegrees->hide();
    // Its state shows in a light, as the panel's options' does.
    w.strip.picDegreesLite = new ui::Light(form, QRect(312, 280, 17, 17));
    // The light shares the check box's top left corner and was created after it, so it lies over
    // the box's own mark.
    w.strip.picDegreesLite->SetPart(theme::Code(theme::Part::Lights));
    w.strip.picDegreesLite->setAccessibleName(QStringLiteral("Degrees light"));
    w.strip.picDegreesLite->hide();
    w.strip.lblOwnFault =
        new ui::Label(form, QRect(64, 296, 313, 17), ui::MakeFont(ui::Face::Arial, 8.25), kRed, Qt::AlignLeft, false);
    w.strip.lblOwnFault->SetRole(QStringLiteral("Fault in the function"));
    w.strip.lblOwnFault->SetCaption(QString());
    w.strip.lblOwnFault->hide();
    QObject::connect(w.strip.txtOwnFunction, &ui::TextBox::returnPressed, &w,
                     [&w] { RunPlotTopic(w, QString::fromLatin1(kTopic)); });
    QObject::connect(w.strip.chkDegrees, &QCheckBox::clicked, &w,
                     [&w] { RunPlotTopic(w, QString::fromLatin1(kTopic)); });
    QObject::connect(w.strip.picDegreesLite, &ui::Light::Clicked, &w, [&w] {
        w.strip.chkDegrees->SetValue(w.strip.chkDegrees->Value() == 1 ? 0 : 1);
        RunPlotTopic(w, QString::fromLatin1(kTopic));
    });
    // textEdited comes from the user's typing and not from setText, so the values SetUpSlots
    // writes do not widen a bar.
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        QObject::connect(w.panel.txtCoeff[i], &ui::TextBox::textEdited, &w, [&w, i](const QString& text) {
            // A value typed beyond the bar's ends widens the bar to take it.
            if (w.currentTopic != QLatin1String(kTopic) || !SlotInUse(w.panel, i))
                return;
            // Unfinished input such as "-" does not convert and leaves the range alone.
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return;
            // Capped before the conversion to int, which a huge value would overflow. Typing
            // -12.34 gives 123.4 tenths, rounded up to 124, and the bar then runs at least from
            // -124 to 124. Ranges only grow here.
            const double tenths = std::min(std::abs(v) * 10.0, 1.0 * kWidestBarEnd);
            ui::ScrollBar* bar = w.panel.sclCoeff[i];
            const int end = static_cast<int>(std::ceil(tenths));
            if (end > bar->maximum())
                bar->setMaximum(end);
            if (-end < bar->minimum())
                bar->setMinimum(-end);
        });
}

void PlotOwnFunction(FunctionWindow& w)
{
    ui::BusyPointer busy;
    const QString key = QString::fromLatin1(kTopic);
    const FunctionDescriptor& d = OwnFunctionDescriptor();
    w.currentTopic = key;
    w.currentGroup = key;
    EnterTopic(w);
    ShowOwnFunctionBox(w, true);
    Reading read = Read(w.strip.txtOwnFunction->text(), w.strip.chkDegrees->Value() == 1);
    if (!read.error.isEmpty()) {
        // Nothing is plotted from a half-read function: the curve on show stays.
        ShowFault(w, read.error);
        // Reset on this way out as well as at the end, so a fault does not leave replots held
        // back. ownFunction and the slots have not been touched by the new text.
        w.replotSuppressed = 0;
        return;
    }
    ShowFault(w, QString());
    TypedFunction& f = w.ownFunction;
    f = std::move(read.function);
    QString letters;
    for (int param : f.slotParams)
        letters += QLatin1Char(expr::kParamLetters[param]);
    const bool shown = w.CoeffsInitialised(key) == 1;
    // Going from "a*x" to "a*x + k" compares "ak" with "a" and sets the slots up again, keeping
    // the value of a. Going to "a*x^2" leaves the slots as they are. On a first showing no values
    // are kept, since the slots may hold another topic's.
    const bool setUp = !shown || letters != SlotLetters(w);
    if (setUp) {
        SetUpSlots(w, f, shown);
        w.plotArea.lblFn->SetCaption(d.title);
        w.strip.lblEquationForm->SetCaption(d.generalForm);
        PrintTheoryText(w.titleTheory, d.theoryKey);
    }
    w.plotArea.lblScale->SetCaption(Legend(f.degrees) + QChar(13) + d.yLegend);
    const int count = static_cast<int>(f.slotParams.size());
    // Must follow SetUpSlots, which fills the boxes these values are read from.
    const Coefficients c = ReadCoefficients(w, count);
    // A new set-up redraws the grid even with the clear option off; otherwise the new curve is
    // laid over the old ones. Kept curves come after the grid so that they lie on top of it.
    if (setUp || w.panel.chkClear->Value() == 1) {
        DrawGrid(w.plotArea, w.zoomFactor);
        kept::DrawKeptCurves(w);
    }
    w.strip.lblFnResult->SetCaption(OwnFunctionTexts(c, w.CurrentSession()).result);
    DrawTypedCurve(w, f, c);
    w.CoeffsInitialised(key) = 1;
    w.replotSuppressed = 0;
    kept::CurvePlotted(w);
}

// A text with a fault still goes into the box but leaves ownFunction as it was, and nothing is
// reported until PlotOwnFunction reads the box.
void ShowTypedFunction(FunctionWindow& w, const QString& text, bool degrees)
{
    w.strip.txtOwnFunction->setText(text);
    w.strip.chkDegrees->SetValue(degrees ? 1 : 0);
    ShowDegreesLight(w);
    Reading read = Read(text, degrees);
    if (read.error.isEmpty())
        w.ownFunction = std::move(read.function);
}

// If the session's text does not read, the function is empty and the list is too.
std::vector<teach::KeyPoint> SessionKeyPoints(const Coefficients& c, const teach::Range& range,
                                              const model::Session& shown)
{
    return KeyPointsOf(Read(shown.function, shown.degrees).function, c, range);
}

// The range arrives in grid units, is scaled to the function's own units for the search, and the
// points are scaled back. With degrees on, a left end of -18 becomes -360, and a point found at 90
// is returned as 4.5.
std::vector<teach::KeyPoint> KeyPointsOf(const TypedFunction& f, const Coefficients& c, const teach::Range& range)
{
    if (f.Empty())
        return {};
    const double unit = f.UnitsPerGridUnit();
    expr::View view;
    view.left = range.left * unit;
    view.right = range.right * unit;
    view.bottom = range.bottom;
    view.top = range.top;
    // A fixed sampling size, unlike the curve's, so the points found do not depend on the window's
    // size or pixel ratio.
    view.columns = 720;
    view.rows = 480;
    std::vector<teach::KeyPoint> points;
    for (const expr::KeyPoint& k : expr::KeyPoints(f.compiled, f.ParamsOf(c), view)) {
        teach::KeyPoint point;
        point.x = k.x / unit;
        point.y = k.y;
        point.pole = k.Has(expr::Kind::Pole);
        using EK = expr::Kind;
        using TK = teach::KeyKind;
        // One point can carry several kinds, listed in this table's order: for x^2 the origin is a
        // root, the y-intercept and a minimum at once.
        const std::pair<EK, TK> kinds[] = {{EK::Root, TK::Root},       {EK::YIntercept, TK::YIntercept},
                                           {EK::Maximum, TK::Maximum}, {EK::Minimum, TK::Minimum},
                                           {EK::Inflection, TK::Inflection}, {EK::Pole, TK::Pole}};
        for (const auto& [from, to] : kinds)
            if (k.Has(from))
                point.kinds.push_back(to);
        points.push_back(point);
    }
    return points;
}

} // namespace own
