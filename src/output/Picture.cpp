#include "output/Picture.h"

#include "files/Names.h"

#include "app/FunctionWindow.h"
#include "ui/Window.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace output {

namespace {

// The etched frames of the plot area and of the equation strip, outer
// edges included: from the grey outline's corner at (8, 8) to the white
// outline's far corner at (385, 321).
const QRect kPlotWithEquations(8, 8, 378, 314);
// The plot area's frame alone, to the white outline's far corner at (385, 265).
const QRect kPlot(8, 8, 378, 258);

const QColor kInkText(Qt::black);

struct Painting {
    QPainter& painter;
    const FunctionWindow& w;
    const Choice& choice;
    Recolour recolour; // empty: the screen's colours
};

void PaintChildren(const Painting& p, QWidget& parent, const QRect& visible);

void PaintLabel(const Painting& p, const ui::Label& label)
{
    // The label's own caption: a trace readout shown over it is the
    // screen's only.
    if (label.OutputText().isEmpty())
        return;
    // As the label paints itself: its text in its contents rectangle, with
    // its alignment, in its font and text colour.
    QPainter& painter = p.painter;
    painter.save();
    painter.setFont(label.font());
    painter.setPen(p.choice.inkSaver ? kInkText : label.palette().color(QPalette::WindowText));
    int flags = static_cast<int>(QStyle::visualAlignment(label.layoutDirection(), label.alignment()));
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    painter.drawText(label.contentsRect(), flags, label.OutputText());
    painter.restore();
}

void PaintWidget(const Painting& p, QWidget& widget)
{
    if (auto* surface = qobject_cast<ui::Surface*>(&widget)) {
        // The coefficients' names are text on the panel: on paper they are
        // in the labels' ink, not in the grid's grey their blue becomes.
        Recolour recolour = p.recolour;
        const auto& names = p.w.panel.picCoeff;
        if (recolour && std::find(names.begin(), names.end(), surface) != names.end())
            recolour = [](const QColor& screen) {
                const QColor paper = InkSaverColour(screen);
                return paper == Qt::white ? paper : kInkText;
            };
        p.painter.save();
        p.painter.setClipRect(widget.rect(), Qt::IntersectClip);
        surface->Render(p.painter, recolour);
        p.painter.restore();
        PaintChildren(p, widget, widget.rect());
    } else if (auto* label = qobject_cast<ui::Label*>(&widget)) {
        PaintLabel(p, *label);
    } else {
        // Text boxes, scroll bars and options: as the toolkit paints them.
        constexpr QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren;
        if (p.painter.device()->devType() != QInternal::Picture) {
            widget.render(&p.painter, QPoint(), QRegion(), flags);
            return;
        }
        // A recording does not learn of the pen and clip the toolkit leaves
        // behind, and would draw what follows with them when played back: the
        // control is recorded on its own and played into it, which keeps its
        // state as it was.
        QPicture control;
        QPainter recorder(&control);
        widget.render(&recorder, QPoint(), QRegion(), flags);
        recorder.end();
        p.painter.drawPicture(QPointF(0, 0), control);
    }
}

void PaintChildren(const Painting& p, QWidget& parent, const QRect& visible)
{
    // In the order they were made, which is the order they lie on top of
    // one another. A copy: painting a control may give it children.
    const QObjectList children = parent.children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden() || !visible.intersects(child->geometry()))
            continue;
        if (child == p.w.plotArea.lblCoord && !p.choice.pointerReadout)
            continue;
        if (!p.choice.titleAndEquations &&
            (child == p.w.plotArea.lblFn || child == p.w.strip.lblGeneralForm || child == p.w.strip.lblEquationForm ||
             child == p.w.strip.lblResultHeading || child == p.w.strip.lblFnResult))
            continue;
        p.painter.save();
        p.painter.translate(child->pos());
        PaintWidget(p, *child);
        p.painter.restore();
    }
}

} // namespace

QString ProposedName(const FunctionWindow& w, const QString& fallback)
{
    return files::SafeFileName(w.PictureTexts().Heading(), fallback, 200);
}

QString PrintName(const FunctionWindow& w)
{
    // Not the caption, whose clock has a colon and runs of blanks.
    return ProposedName(w, QStringLiteral("print"));
}

QRect AreaRect(const FunctionWindow& w, Area area)
{
    if (area == Area::WholeWindow)
        return QRect(QPoint(0, 0), w.Client()->DesignSize());
    return area == Area::Plot ? kPlot : kPlotWithEquations;
}

QColor InkSaverColour(const QColor& screen)
{
    switch (screen.rgb() & 0xFFFFFFu) {
    case 0x000080u: // navy: the plot area's and the theory box's background
    case 0xC0C0C0u: // light grey: the window and the strips
        return Qt::white;
    case 0xFFFFFFu: // axes, frames and texts
        return Qt::black;
    case 0x0000FFu: // the grid
        return QColor(150, 150, 150);
    case 0x7F7F7Fu: // every fifth grid line, the frames
    case 0x808080u:
        return QColor(90, 90, 90);
    default:
        break;
    }
    int h = 0;
    int s = 0;
    int v = 0;
    int a = 0;
    screen.getHsv(&h, &s, &v, &a);
    if (s < 40)
        return screen; // greys and black read well on white as they are
    // Bright colours (cyan, yellow) vanish on white: their value is capped,
    // hue and saturation kept, so that curves of different colours stay
    // apart.
    return QColor::fromHsv(h, s, std::min(v, 160), a).toRgb();
}

void PaintPicture(QPainter& painter, FunctionWindow& w, const Choice& choice)
{
    const QRect area = AreaRect(w, choice.area);
    const Painting p{painter, w, choice, choice.inkSaver ? Recolour(InkSaverColour) : Recolour()};
    // The ink saver's colours, or the look's the screen shows.
    const auto colour = [&p](const QColor& screen) {
        return p.recolour ? p.recolour(screen) : ui::CurrentLook().Colour(screen, 0);
    };
    ui::Form& form = *w.Client();
    // Every output shows the design, whatever size the window is shown at.
    const ui::DesignScope design(form);

    painter.save();
    painter.translate(-area.topLeft());
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, colour(form.Background()));
    // The frames are horizontal and vertical one-pixel lines: drawn as the
    // rectangles of pixels they cover, the same on screen and paper.
    // On paper the white half of an etched frame would be a second black
    // line: it stays white.
    for (const ui::Form::Stroke& stroke : form.Strokes()) {
        const QRect cover = QRect(stroke.line.p1(), stroke.line.p2()).normalized();
        if (cover.intersects(area))
            painter.fillRect(cover, p.recolour && stroke.colour == Qt::white ? stroke.colour : colour(stroke.colour));
    }
    PaintChildren(p, form, area);
    painter.restore();
}

QPicture RecordPicture(FunctionWindow& w, const Choice& choice)
{
    QPicture picture;
    QPainter painter(&picture);
    PaintPicture(painter, w, choice);
    painter.end();
    const QRect area = AreaRect(w, choice.area);
    picture.setBoundingRect(QRect(QPoint(0, 0), area.size()));
    return picture;
}

} // namespace output
