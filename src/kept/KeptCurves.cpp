/*
 * Keeps copies of plotted curves, draws them again in their own styles whenever the grid is
 * redrawn, and lays a legend and axis numbers over the picture. A plot ends in Plotted, which
 * records the curve on show; Keep appends that record to the list, and DrawKept puts the list back
 * under the next curve. The indexes of the curves actually in the picture are noted as they are
 * drawn, and the legend is built from them, so drawing has to come before RefreshLegend.
 * RefreshLegend does the measuring and stores the result, which PaintTop then uses at each
 * painting.
 */
#include "kept/KeptCurves.h"

#include "app/FunctionWindow.h"
#include "app/PlotView.h"
#include "app/Topics.h"
#include "functions/PlotProcedure.h"
#include "kept/AxisNumbers.h"
#include "kept/LegendReader.h"
#include "kept/Styles.h"
#include "own/OwnFunction.h"
#include "plot/PlotArea.h"
#include "plot/Readout.h"
#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace kept {

namespace {

// The legend's rows and its line samples, in design pixels.
constexpr double kRow = 13.0;
constexpr double kSample = 26.0;
constexpr double kPad = 5.0;
// Also the width at which an equation is elided when the legend has a single column.
constexpr double kLongestEquation = 220.0;
// The corners it may take keep clear of the function's title above, of the
// scale legend below and of the axis-end labels at the sides, which are
// painted over it.
constexpr double kClearOfLabels = 4.0;
// Kept free at the left and at the right, so the legend may be as wide as the design width less
// 44.
constexpr double kSideEdge = 22.0;
constexpr double kColumnGap = 10.0;

const QColor kLegendText(255, 255, 255);
const QColor kLegendFrame(127, 127, 127);
const QColor kNumbers(200, 200, 200);

QFont LegendFont() { return ui::MakeFont(ui::Face::Arial, 8.25); }

// A function that can be kept: a topic with a descriptor, of the catalogue
// or the typed function.
const TopicEntry* KeepableTopic(const QString& key)
{
    // The null checks here are what lets callers use the descriptor of a returned topic without
    // testing it.
    const TopicEntry* topic = FindTopic(key);
    if (!topic || topic->kind != TopicKind::Function || !topic->descriptor)
        return nullptr;
    return topic;
}

bool IsTyped(const model::KeptCurve& curve)
{
    return curve.topic == QLatin1String(own::kTopic);
}

// A kept typed function as it reads; empty when it does not.
own::TypedFunction TypedOf(const model::KeptCurve& curve)
{
    // Reads the text anew at each call, with the curve's own Degrees option and not the window's.
    return own::Read(curve.function, curve.degrees).function;
}

// Its x axis is an angle: the trigonometric family's, or a typed function's
// with Degrees on.
bool AngleAxisOf(const model::KeptCurve& curve)
{
    if (IsTyped(curve))
        return curve.degrees;
    const TopicEntry* topic = KeepableTopic(curve.topic);
    return topic && topic->angleAxis;
}

// A curve that can be drawn again: a catalogue topic's, or a typed function
// that reads.
bool Drawable(const model::KeptCurve& curve)
{
    return KeepableTopic(curve.topic) && (!IsTyped(curve) || !TypedOf(curve).Empty());
}

Coefficients CoefficientsOf(const model::KeptCurve& curve)
{
    Coefficients c{};
    // Bounded both ways: a curve may have fewer texts than there are slots, and the slots left
    // over keep their initial value; texts beyond the last slot are ignored.
    for (int i = 0; i < curve.texts.size() && i < model::kSlots; ++i)
        c[i] = model::SlotValueOf(curve.texts[i]);
    return c;
}

// Its equation with the values in, as the result row showed it.
QString EquationOf(const model::KeptCurve& curve)
{
    if (IsTyped(curve)) {
        // A session made up for this call, holding only the text and the option, so that the
        // equation is that of the kept curve and not of what the window holds now.
        model::Session shown;
        shown.function = curve.function;
        shown.degrees = curve.degrees;
        return own::OwnFunctionTexts(CoefficientsOf(curve), shown).result;
    }
    // Needs a curve whose topic is keepable, as the pointer is not tested. The legend passes only
    // curves listed in drawn_, and DrawCurve lists a curve after that test.
    const FunctionDescriptor& d = KeepableTopic(curve.topic)->descriptor();
    return d.resultText ? d.resultText(CoefficientsOf(curve)) : QString();
}

QString ColourName(const QColor& colour)
{
    // For the spoken line: a colour without a word here is read as its hexadecimal name.
    return colour == plot::kCyan ? QStringLiteral("cyan") : colour.name();
}

} // namespace

// A child of the window, which deletes it. The object name set here is what KeptOf searches for,
// so the two must stay the same.
KeptCurves::KeptCurves(FunctionWindow& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("keptCurves"));
    InstallLegendAccessibility();
    ui::MenuEntry* view = w.menus.mnView;
    view->AddSeparator();
    mnKeep = view->AddItem(QStringLiteral("Keep Curve"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)});
    mnKeep->OnClick([this] { Keep(); });
    mnClear = view->AddItem(QStringLiteral("Clear Kept Curves"));
    mnClear->OnClick([this] { Clear(); });
    mnAxisNumbers = view->AddItem(QStringLiteral("Axis Numbers"));
    mnAxisNumbers->SetChecked(false);
    mnAxisNumbers->OnClick([this] { SetAxisNumbers(!axisNumbers_); });
    // What can be kept may have changed since the last refresh, for example through an edit to the
    // plotted topic, so the entries are brought up to date each time the menu opens.
    view->AlsoOnOpen([this] { RefreshEntries(); });
    view->Menu()->setToolTipsVisible(true);

    // Has no parent widget, so the unique_ptr is its only owner.
    scratchStrip_ = std::make_unique<ui::Surface>(nullptr, Qt::white);
    // The legend's place is in design pixels and holds at any scale; only the reader, a real
    // widget, has to be moved.
    connect(w.Client(), &ui::Form::ContentScaleChanged, this, [this] { PlaceReader(); });
    // A picture drawn afresh has none of them until they are drawn again.
    connect(w.plotArea.picPlot, &ui::Surface::Cleared, this, [this] {
        drawn_.clear();
        if (!legend_.empty())
            RefreshLegend();
    });
    RefreshEntries();
}

// Defined here because the header only declares ui::Surface, and the unique_ptr needs the whole
// type to delete it.
KeptCurves::~KeptCurves() = default;

// The tests run from the general to the particular and the first that fails gives the reason, so a
// full list is reported even when the curve is also a duplicate. Keep uses the same answer as the
// menu entry, which keeps the two in step.
QString KeptCurves::WhyNotKeep() const
{
    const QString key = w_.PlottedTopic();
    const TopicEntry* topic = KeepableTopic(key);
    // The record must belong to the topic now plotted; after a change of topic it may still
    // describe the one before.
    if (!topic || plotted_.topic != key)
        return QStringLiteral("No function is plotted");
    if (static_cast<int>(curves_.size()) >= model::kMostKept)
        return QStringLiteral("Six curves are kept: clear them to keep another");
    if (std::find(curves_.begin(), curves_.end(), plotted_) != curves_.end())
        return QStringLiteral("This curve is kept already");
    for (const model::KeptCurve& curve : curves_) {
        if (AngleAxisOf(curve) != AngleAxisOf(plotted_))
            return AngleAxisOf(curve)
                       ? QStringLiteral("The kept curves are in degrees: clear them to keep a curve in units")
                       : QStringLiteral("The kept curves are in units: clear them to keep a curve in degrees");
    }
    return QString();
}

void KeptCurves::Keep()
{
    // Checked again for callers other than the menu entry; a refusal is silent.
    if (!WhyNotKeep().isEmpty())
        return;
    ui::BusyPointer busy;
    // Appended before it is drawn, since DrawCurve takes an index into the list, and that index
    // also picks the style. DrawCurve then enters it in drawn_, from which the legend is made.
    curves_.push_back(plotted_);
    // Over the picture as it is: a family drawn with Clear Before Plot off
    // stays.
    DrawCurve(curves_.size() - 1);
    RefreshLegend();
    RefreshEntries();
    w_.NoteChange();
}

void KeptCurves::Clear()
{
    if (curves_.empty())
        return;
    // The indexes in drawn_ now point at nothing. DrawKept empties them, so it has to run before
    // RefreshLegend, which looks curves up by them.
    curves_.clear();
    // They are in the picture: it is drawn again, as a zoom does.
    DrawGrid(w_.plotArea, w_.zoomFactor);
    DrawKept();
    ReplotCurrentTopic(w_);
    RefreshLegend();
    RefreshEntries();
    w_.NoteChange();
}

void KeptCurves::SetCurves(const std::vector<model::KeptCurve>& curves)
{
    // Curves that cannot be drawn again are dropped, and so are those past the limit, which keeps
    // each index within the styles. The order of the rest is kept, and with it their styles.
    std::vector<model::KeptCurve> keepable;
    for (const model::KeptCurve& curve : curves)
        if (Drawable(curve) && static_cast<int>(keepable.size()) < model::kMostKept)
            keepable.push_back(curve);
    // An equal list costs no redraw and is not noted as a change.
    if (keepable == curves_)
        return;
    curves_ = std::move(keepable);
    DrawGrid(w_.plotArea, w_.zoomFactor);
    DrawKept();
    RefreshLegend();
    RefreshEntries();
    w_.NoteChange();
}

void KeptCurves::SetAxisNumbers(bool on)
{
    axisNumbers_ = on;
    mnAxisNumbers->SetChecked(on);
    // The numbers share the legend's top layer, and RefreshLegend is where that layer is put on or
    // taken off.
    RefreshLegend();
}

// Draws one kept curve into the picture as it stands and notes its index in drawn_. A curve that
// cannot be drawn returns early and is not noted, so it gets no legend line either.
void KeptCurves::DrawCurve(std::size_t index)
{
    const model::KeptCurve& curve = curves_[index];
    const TopicEntry* topic = KeepableTopic(curve.topic);
    if (!topic)
        return;
    if (IsTyped(curve)) {
        const own::TypedFunction f = TypedOf(curve);
        if (f.Empty())
            return;
        const CurveStyle& style = KeptStyles()[index];
        // The ink holds for this drawing alone and is taken off right after, or the curve plotted
        // next would come out in the kept style.
        w_.plotArea.picPlot->SetInk(ui::Surface::Ink{style.colour, style.dashes});
        own::DrawTypedCurve(w_, f, CoefficientsOf(curve));
        w_.plotArea.picPlot->SetInk(std::nullopt);
        drawn_.push_back(index);
        return;
    }
    const CurveStyle& style = KeptStyles()[index];
    // The sampled curve carries its ends from one sample to the next in the
    // window: the curve on show goes on from where it was.
    const double y1 = w_.y1;
    const double y2 = w_.y2;
    // Starts the kept curve without the ends left by the curve on show.
    w_.y1 = w_.y2 = 0.0;
    // The procedure writes its readout to whatever surface this pointer names, so it is pointed at
    // the scratch strip for the call and put back afterwards.
    ui::Surface* strip = w_.titleTheory.picTitle;
    w_.titleTheory.picTitle = scratchStrip_.get();
    w_.plotArea.picPlot->SetInk(ui::Surface::Ink{style.colour, style.dashes});
    DrawFunctionCurve(w_, topic->descriptor(), CoefficientsOf(curve));
    w_.plotArea.picPlot->SetInk(std::nullopt);
    w_.titleTheory.picTitle = strip;
    w_.y1 = y1;
    w_.y2 = y2;
    drawn_.push_back(index);
}

void KeptCurves::DrawKept()
{
    // Emptied before the early return, so that over a picture that is no function no kept curve
    // counts as drawn.
    drawn_.clear();
    const TopicEntry* topic = KeepableTopic(w_.currentTopic);
    if (!topic)
        return;
    // The axes being drawn: a typed function's are those of the function
    // about to be plotted.
    model::KeptCurve shown;
    // Topic and Degrees are all that AngleAxisOf looks at, so the rest of this curve stays empty.
    // A catalogue topic goes by its own entry and ignores the option.
    shown.topic = w_.currentTopic;
    shown.degrees = w_.ownFunction.degrees;
    // A curve of the other axis kind is passed over but stays in the list with its index, so it
    // returns in the same style once the axes suit it.
    for (std::size_t i = 0; i < curves_.size(); ++i)
        if (KeepableTopic(curves_[i].topic) && AngleAxisOf(curves_[i]) == AngleAxisOf(shown))
            DrawCurve(i);
}

// Takes down the curve just plotted as Keep would store it. The slots are recorded as texts and
// turned into numbers only when the curve is drawn or listed.
void KeptCurves::Plotted()
{
    // Started afresh so that nothing of the previous curve remains. A topic that cannot be kept
    // leaves a record with only its name.
    plotted_ = model::KeptCurve{};
    plotted_.topic = w_.currentTopic;
    if (const TopicEntry* topic = KeepableTopic(w_.currentTopic)) {
        int inUse = topic->descriptor().visibleSlots;
        // A typed function is its text and option, its slots its parameters.
        if (IsTyped(plotted_)) {
            inUse = static_cast<int>(w_.ownFunction.slotParams.size());
            plotted_.function = w_.ownFunction.text;
            plotted_.degrees = w_.ownFunction.degrees;
        }
        // Slots not in use are left out, so what happens to stand in them does not become part of
        // the curve.
        for (int i = 0; i < inUse && i < model::kSlots; ++i)
            plotted_.texts.append(w_.panel.txtCoeff[i]->text());
    }
    // The legend's first line is the curve on show, and the emptiest corner depends on its pixels,
    // so both are worked out again. With no kept curve drawn and no legend up there is nothing to
    // update.
    if (!drawn_.empty() || !legend_.empty())
        RefreshLegend();
    RefreshEntries();
}

void KeptCurves::RefreshEntries()
{
    const QString why = WhyNotKeep();
    mnKeep->SetEnabled(why.isEmpty());
    // The same text explains a disabled entry in the tool tip and the status bar; it is empty when
    // the curve can be kept.
    mnKeep->Action()->setToolTip(why);
    mnKeep->Action()->setStatusTip(why);
    mnClear->SetEnabled(!curves_.empty());
}

// Rebuilds the legend from drawn_ and the curve on show, picks its corner, and brings the reader
// and the top layer into line. The legend stays empty unless at least one kept curve is in the
// picture, so a curve on its own has none.
void KeptCurves::RefreshLegend()
{
    legend_.clear();
    legendPlace_ = QRectF();
    const TopicEntry* shown = KeepableTopic(w_.PlottedTopic());
    if (!drawn_.empty() && shown) {
        const QColor colour = shown->descriptor().colour;
        const QString equation = w_.strip.lblFnResult->Caption();
        legend_.push_back({colour, {}, equation,
                           QStringLiteral("Curve on show, %1, solid: %2").arg(ColourName(colour), equation)});
        for (const std::size_t i : drawn_) {
            const CurveStyle& style = KeptStyles()[i];
            const QString text = EquationOf(curves_[i]);
            // The texts go in together in the last call, so a percent sign and digit within an
            // equation is not taken for a placeholder.
            legend_.push_back({style.colour, style.dashes, text,
                               QStringLiteral("Kept curve %1, %2, %3: %4")
                                   .arg(i + 1)
                                   .arg(QLatin1String(style.colourName), QLatin1String(style.lineName), text)});
        }
    }
    legendRows_ = static_cast<int>(legend_.size());
    legendColumn_ = 0.0;
    if (!legend_.empty()) {
        const QFontMetricsF metrics(LegendFont());
        const QSize design = w_.plotArea.picPlot->DesignSize();
        const double scale = w_.Client()->ContentScale();
        auto designTop = [scale](const QWidget* l) { return l->geometry().top() / scale; };
        // The bottom of a QRect is its last row inside, so one is added to get the edge below it.
        auto designBottom = [scale](const QWidget* l) { return (l->geometry().bottom() + 1) / scale; };
        const parts::PlotAreaPart& part = w_.plotArea;
        const double topEdge = std::ceil(designBottom(part.lblFn)) + kClearOfLabels;
        const double bottomEdge = std::floor(designTop(part.lblScale)) - kClearOfLabels;
        // The labels at the axes' ends at the sides: the legend keeps above
        // or below their height, in columns where its lines need more room.
        const double sidesTop = std::floor(std::min(designTop(part.lblMinusX), designTop(part.lblPlusX))) - kClearOfLabels;
        const double sidesBottom =
            std::ceil(std::max(designBottom(part.lblMinusX), designBottom(part.lblPlusX))) + kClearOfLabels;
        const double across = design.width() - 2.0 * kSideEdge;
        const QImage& image = w_.plotArea.picPlot->Image();
        // Device pixels to one design pixel: an image 1000 wide for a design width of 400 gives
        // 2.5, and so a stride of 2.
        const double toDevice = image.width() / std::max(1.0, double(design.width()));
        const QRgb background = w_.plotArea.picPlot->BackColor().rgb();
        const QRgb grid[] = {plot::kBlue.rgb(), plot::kGrey.rgb(), plot::kWhite.rgb(), background};
        // One pixel in each whole design pixel is enough to tell the
        // corners apart: at large sizes the picture has many times the
        // pixels, and this runs at every replot of an animation.
        const int stride = std::max(1, static_cast<int>(std::floor(toDevice)));
        // Negative until a corner has been counted, so the first one is always taken and the
        // legend always gets a place.
        long fewest = -1;
        for (const bool top : {true, false}) {
            // The room above the side labels may differ from the room below them, so each half has
            // its own number of columns and its own size.
            const LegendShape shape =
                ShapeOf(metrics, top ? sidesTop - topEdge : bottomEdge - sidesBottom, across);
            const QSizeF size = shape.size;
            const double right = design.width() - kSideEdge - size.width();
            const double y = top ? topEdge : std::max(topEdge, bottomEdge - size.height());
            // The corner where the fewest pixels are curves: anything but
            // the background and the grid's and axes' colours. The top right
            // first.
            for (const double x : {right, kSideEdge}) {
                const QRect area = QRectF(QPointF(x, y) * toDevice, size * toDevice).toAlignedRect() & image.rect();
                long curve = 0;
                for (int row = area.top(); row <= area.bottom(); row += stride) {
                    const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
                    for (int column = area.left(); column <= area.right(); column += stride) {
                        // The alpha bits are set because the colours compared with are opaque,
                        // while the image's own alpha may not be.
                        const QRgb p = pixels[column] | 0xff000000u;
                        curve += std::find(std::begin(grid), std::end(grid), p) == std::end(grid);
                    }
                }
                // Strictly fewer, so a tie stays with the earlier corner: top right, top left,
                // bottom right, bottom left.
                if (fewest < 0 || curve < fewest) {
                    fewest = curve;
                    legendPlace_ = QRectF(QPointF(x, y), size);
                    legendRows_ = shape.rows;
                    legendColumn_ = shape.column;
                    elideAt_ = shape.equationWidth;
                }
            }
        }
        // Shortened only now that the corner, and with it the width, is known. The spoken lines
        // were made before this and keep the whole equation.
        for (LegendLine& line : legend_)
            line.equation = metrics.elidedText(line.equation, Qt::ElideRight, elideAt_);
    }
    // Made when the first legend appears and reused after that, hidden while the legend is empty.
    if (!legend_.empty() && !reader_)
        reader_ = new LegendReader(w_.plotArea.picPlot);
    if (reader_) {
        QStringList lines;
        for (const LegendLine& line : legend_)
            lines.append(line.spoken);
        reader_->SetLines(lines, legendRows_);
        reader_->setVisible(!legend_.empty());
        PlaceReader();
    }
    if (legend_.empty() && !axisNumbers_)
        w_.plotArea.picPlot->SetTopLayer({});
    else
        w_.plotArea.picPlot->SetTopLayer([this](QPainter& p, const ui::Recolour& recolour) { PaintTop(p, recolour); });
}

// Lays the lines out in as few columns as the height allows, then evens out the rows. Seven lines
// in a height of 86 would fit 6 to a column, which makes 2 columns, and these become 4 rows and
// not 6 and 1.
KeptCurves::LegendShape KeptCurves::ShapeOf(const QFontMetricsF& metrics, double height, double width) const
{
    const int count = static_cast<int>(legend_.size());
    // Rows of a column that the height holds; one column of them all where
    // none would (a plot area too small for any).
    const int fit = static_cast<int>(std::floor((height - 2.0 * kPad + 2.0) / kRow));
    const int columns = fit >= 1 ? (count + fit - 1) / fit : 1;
    LegendShape shape;
    shape.rows = (count + columns - 1) / columns;
    // Side by side, the equations share the width.
    const double perColumn = (width - 2.0 * kPad - (columns - 1) * kColumnGap) / columns - kSample - kPad;
    shape.equationWidth = columns == 1 ? kLongestEquation : std::clamp(perColumn, kSample, kLongestEquation);
    double widest = 0.0;
    for (const LegendLine& line : legend_)
        widest = std::max(widest, metrics.horizontalAdvance(
                                      metrics.elidedText(line.equation, Qt::ElideRight, shape.equationWidth)));
    // The distance from one column to the next, gap included; the box's width takes one gap off
    // again, as none follows the last column.
    shape.column = kSample + kPad + widest + kColumnGap;
    shape.size = QSizeF(std::ceil(kPad + columns * shape.column - kColumnGap + kPad),
                        kPad + kRow * static_cast<double>(shape.rows) + kPad - 2.0);
    return shape;
}

void KeptCurves::PlaceReader()
{
    // With an empty legend the reader is hidden and its old geometry does no harm.
    if (reader_ && !legendPlace_.isEmpty())
        reader_->setGeometry(ui::ScaledRect(legendPlace_.toAlignedRect(), w_.Client()->ContentScale()));
}

void KeptCurves::PaintTop(QPainter& painter, const ui::Recolour& recolour) const
{
    // The recolouring may be an empty function, which stands for colours as they are.
    auto map = [&recolour](const QColor& c) { return recolour ? recolour(c) : c; };
    ui::ListPainter lines(painter, recolour);
    // The numbers come first so that the legend's filled box covers those beneath it. They are
    // worked out at each painting from the present scale and zoom, so nothing stored has to follow
    // a zoom.
    if (axisNumbers_) {
        const ui::Surface& area = *w_.plotArea.picPlot;
        const ui::DisplayList::Scale scale{area.ScaleLeft(), area.ScaleTop(), area.ScaleWidth(), area.ScaleHeight()};
        const QFont font = AxisNumberFont();
        for (const AxisNumber& number : AxisNumbers(scale, area.DesignSize(), w_.zoomFactor,
                                                    TrigonometricFunctionOnShow(w_), area.DisplayScale()))
            lines.Text(number.place.topLeft(), number.text, font, kNumbers);
    }
    if (legend_.empty())
        return;
    const QRectF box = legendPlace_;
    painter.fillRect(box, map(w_.plotArea.picPlot->BackColor()));
    QLineF frame[] = {{box.topLeft(), box.topRight()},
                      {box.topRight(), box.bottomRight()},
                      {box.bottomRight(), box.bottomLeft()},
                      {box.bottomLeft(), box.topLeft()}};
    for (QLineF& side : frame)
        side.translate(ui::kPixelCentre - QPointF(0, 0));
    lines.Lines(frame, 4, kLegendFrame);
    const QFont font = LegendFont();
    const QFontMetricsF metrics(font);
    // At least 1, as it divides below.
    const std::size_t rows = static_cast<std::size_t>(std::max(1, legendRows_));
    for (std::size_t i = 0; i < legend_.size(); ++i) {
        const LegendLine& line = legend_[i];
        const double top = box.top() + kPad - 2.0 + kRow * static_cast<double>(i % rows);
        const double middle = std::floor(top + kRow / 2.0);
        const double left = box.left() + kPad + legendColumn_ * static_cast<double>(i / rows);
        std::vector<QLineF> pieces;
        // One less at the far end, because the pixel at the end point is itself painted.
        for (const auto& [from, to] : DrawnPieces(kSample, line.dashes))
            pieces.emplace_back(QPointF(left + from, middle) + ui::kPixelCentre,
                                QPointF(left + to - 1.0, middle) + ui::kPixelCentre);
        lines.Lines(pieces.data(), static_cast<int>(pieces.size()), line.colour);
        lines.Text(QPointF(left + kSample + kPad, middle - metrics.height() / 2.0), line.equation, font, kLegendText);
    }
}

// Calling it again for the same window does nothing. The new object needs no holder here, since
// its constructor makes it the window's child.
void AddKeptCurves(FunctionWindow& w)
{
    if (!KeptOf(w))
        new KeptCurves(w);
}

KeptCurves* KeptOf(FunctionWindow& w)
{
    // Null for a window without kept curves; the two hooks below then do nothing. Only direct
    // children are searched, which is where the constructor puts the object.
    return w.findChild<KeptCurves*>(QStringLiteral("keptCurves"), Qt::FindDirectChildrenOnly);
}

const KeptCurves* KeptOf(const FunctionWindow& w)
{
    return w.findChild<const KeptCurves*>(QStringLiteral("keptCurves"), Qt::FindDirectChildrenOnly);
}

void DrawKeptCurves(FunctionWindow& w)
{
    if (KeptCurves* kept = KeptOf(w))
        kept->DrawKept();
}

void CurvePlotted(FunctionWindow& w)
{
    if (KeptCurves* kept = KeptOf(w))
        kept->Plotted();
}

} // namespace kept
