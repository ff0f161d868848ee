#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "ui/DisplayList.h"
#include "ui/TextRuns.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// What a surface drew, in its user units, for tests that need to know.
class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    // requested: the line as asked for; drawn: the part left after clipping.
    virtual void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) = 0;
    virtual void Circle(const QPointF& centre, double radius, const QColor& colour, bool filled) = 0;
    virtual void Text(const QPointF& at, const QString& text, const QColor& colour, bool bold) = 0;
    virtual void Cleared() = 0;
};

// A drawing surface with retained contents and a user coordinate scale.
// Everything drawn stays until Clear(); primitives are clipped in double
// precision against the visible range before they reach the painter, and a
// primitive with a non-finite coordinate is skipped.
//
// What was drawn is kept as a display list; the retained picture is a cache
// of it at the surface's device resolution, drawn again from the list when
// that resolution changes (a display size, a screen of another density). The
// surface is laid out in design pixels: at a display size other than 100%
// its logical size is the design size times that factor, and the user scale
// maps onto the design size whatever the factor.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent, const QColor& background);
    ~Surface() override;

    // User coordinates: the left and top edges and the extent across and
    // down. Until set, one unit is one pixel with the origin at the top-left.
    void SetScale(double left, double top, double width, double height);
    double ScaleLeft() const { return scale_.left; }
    double ScaleTop() const { return scale_.top; }
    double ScaleWidth() const { return scale_.width; }
    double ScaleHeight() const { return scale_.height; }

    // Logical pixels per design pixel (1 at a display size of 100%). Set it
    // before giving the surface its new geometry, about the design size times
    // the factor: what is drawn is then drawn again at the new size. The
    // design size is the size the surface had at 100%; there, as before, a
    // new size starts a new picture from the background.
    void SetDisplayScale(double factor);
    double DisplayScale() const { return displayScale_; }
    // The size in design pixels.
    QSize DesignSize() const;

    void SetBackColor(const QColor& colour);
    QColor BackColor() const { return background_; }
    // The background as the current look shows it.
    QColor ShownBackColor() const;
    // The part of the window the surface is, which a look may show in
    // colours of its own; 0 until set.
    void SetPart(std::uint8_t part);
    std::uint8_t Part() const { return part_; }
    void SetForeColor(const QColor& colour) { foreColor_ = colour; }
    // The role texts printed from now on have, for a look; 0 for the part's.
    void SetTextRole(std::uint8_t role) { textRole_ = role; }
    QColor ForeColor() const { return foreColor_; }
    void SetFillColor(const QColor& colour) { fillColor_ = colour; }
    void SetFillSolid(bool solid) { fillSolid_ = solid; }
    bool FillSolid() const { return fillSolid_; }
    void SetTextFont(const QFont& font) { font_ = font; }
    QFont TextFont() const { return font_; }
    void SetFontSize(double points);
    void SetFontBold(bool bold) { font_.setBold(bold); }

    // Erases everything to the background; the print position goes to (0, 0).
    void Clear();

    // role: what a look shows the primitive as, where the colour alone does
    // not say (a grid line and a curve of the same blue); 0 for the part's.
    void DrawLine(QPointF from, QPointF to, const QColor& colour, std::uint8_t role = 0);
    void DrawBox(QPointF corner, QPointF opposite, const QColor& colour, std::uint8_t role = 0);
    // Filled with the fill colour while SetFillSolid(true) is in force.
    void DrawCircle(QPointF centre, double radius, const QColor& colour, std::uint8_t role = 0);

    // Text at the print position (its top-left corner) in the fore colour
    // and the current font. PrintRun leaves the position after the text;
    // PrintLine then moves it to the left edge of the next line.
    void SetPrintPosition(double x, double y)
    {
        currentX_ = x;
        currentY_ = y;
    }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void PrintRun(const QString& text);
    void PrintLine(const QString& text = QString());
    // Line height of the current font, in user units.
    double TextLineHeight() const;

    // Draws what the surface shows — its background and every primitive since the last clear, in order — into
    // painter, whose coordinates are the surface's logical pixels (0,0)-(width(),height()) at the design size;
    // the painter's transform and device decide the resolution. recolour maps every colour on the way
    // (identity when empty), for an ink-saving print.
    void Render(QPainter& painter, const Recolour& recolour = {}) const;
    // What was drawn since the last clear.
    const DisplayList& Drawn() const { return list_; }

    // The retained picture (at the device pixel ratio).
    const QImage& Image();
    // The colour of the retained picture at a point in user units.
    QColor ColourAt(QPointF user);
    // Between user units and the surface's logical pixels (those of its
    // geometry and of mouse events, at the display size).
    QPointF ToPixel(QPointF user) const;
    QPointF ToUser(QPointF pixel) const;

    void SetObserver(DrawObserver* observer) { observer_ = observer; }

    // An ink that every line and circle is drawn in while it is set, broken
    // into dashes: lengths in design pixels, drawn and left out in turn
    // (none: solid). Whatever procedure draws a curve then draws it in the
    // ink. A line that starts where the last one ended goes on with the
    // pattern, so that a curve of short segments is dashed along its length.
    struct Ink {
        QColor colour;
        std::vector<double> dashes;
    };
    void SetInk(std::optional<Ink> ink);

    // A layer painted over everything drawn, on screen and in every output
    // that renders the surface, but never into the display list or the
    // retained picture (Image() has no part of it). The painter's
    // coordinates are design pixels; recolour maps the output's colours as
    // for the list.
    using TopLayer = std::function<void(QPainter&, const Recolour&)>;
    void SetTopLayer(TopLayer layer);

    // Transient marks (a trace marker) in user units, painted over the
    // retained picture on screen only: never part of Image(), the display
    // list or Render(), so no output shows them. They mark what
    // the picture shows, so anything drawn or cleared drops them, and that
    // is reported.
    struct OverlayLine {
        QLineF line;
        QColor colour;
        // In logical pixels; an outline, where it has a colour, that wide
        // on every side, so that the mark shows on any colour under it.
        double width = 1.0;
        QColor outline = QColor();
        double outlineWidth = 1.0;
    };
    void SetOverlay(std::vector<OverlayLine> lines);
    bool HasOverlay() const { return !overlay_.empty(); }
    // The texts on show, one entry per printed line from the top: runs
    // printed side by side join into one line, and a run printed over
    // another (an engraved copy, a blank overwritten by a value) replaces it.
    QStringList PrintedLines() const;
    // The texts printed since the last clear in the order they were printed,
    // one a line; the accessible description once the printing is done.
    QString PrintedRuns() const { return printed_.join(QLatin1Char('\n')); }

    // While a batch is open (the busy pointer opens one), lines are reported
    // to the observer at once but painted together: one painter call per run
    // of lines of one colour, and one repaint request for their extent, when
    // the outermost batch ends or as soon as anything else touches the
    // surface (another primitive, a read of the picture, a paint). The
    // picture is the same as when every line is painted on its own.
    static void BeginLineBatch();
    static void EndLineBatch();

signals:
    // Everything drawn was erased (reported at once).
    void Cleared();
    // The printed lines changed; reported once the printing in hand is done.
    void PrintedChanged();
    void MousePressed(Qt::MouseButton button, QPointF user);
    void MouseReleased(Qt::MouseButton button, QPointF user);
    void MouseMoved(QPointF user);
    void OverlayDropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ListPainter& Painter();
    void EndPainting();
    void EnsureImage();
    const QRectF& ClipRect() const;
    // User units to design pixels, for the drawing code to inline.
    QPointF PixelOf(QPointF user) const { return DesignPixelOf(scale_, DesignSize(), user); }
    // Marks an area in design pixels to be repainted.
    void MarkDirty(const QRectF& pixelRect);
    // Starts the list afresh, for the current design size.
    void ResetList();
    void RecordLine(QPointF from, QPointF to, const QColor& colour, std::uint8_t role);
    // One more primitive drawn at the current scale, with its points.
    DisplayList::Primitive& Record(DisplayList::Primitive::Kind kind, const QColor& colour, std::uint8_t role,
                                   std::initializer_list<QPointF> points);
    void BoundList();
    void PaintLine(const QLineF& pixels, const QColor& colour, std::uint8_t role);
    void CommitLines();
    void DiscardLines();
    void DrawLargeCircle(QPointF centre, double radius, const QColor& colour, std::uint8_t role);
    std::uint8_t RoleOf(std::uint8_t role) const { return role ? role : part_; }
    // The current look's colours for what a top layer paints, as a map.
    Recolour LookColours() const;
    void DrawInkedLine(QPointF from, QPointF to);
    void DrawInkedCircle(QPointF centre, double radius);
    std::optional<Ink> ink_;
    // Where the last inked line ended (design pixels) and how far into the
    // pattern it was.
    QPointF inkEnd_;
    double inkPhase_ = 0.0;
    bool inkGoesOn_ = false;
    TopLayer topLayer_;
    void NoteText(const QString& text, const QRectF& pixels);
    void ReportPrintedChange();

    QColor background_;
    std::uint8_t part_ = 0;
    std::uint8_t textRole_ = 0;
    QColor foreColor_{Qt::black};
    QColor fillColor_{Qt::black};
    bool fillSolid_ = false;
    QFont font_;
    DisplayList::Scale scale_; // width 0: pixel scale
    double displayScale_ = 1.0;
    QSize designSize_; // while the display scale is not 1
    double currentX_ = 0.0;
    double currentY_ = 0.0;
    DisplayList list_;
    QImage image_;
    // The display scale and the look the picture was made for.
    double imageScale_ = 1.0;
    unsigned imageLook_ = 0;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<ListPainter> listPainter_;
    TextRuns textRuns_;
    DrawObserver* observer_ = nullptr;
    QStringList printed_;
    struct PrintedRun {
        double left;
        double right;
        QString text;
    };
    struct PrintedRow {
        double top;
        std::vector<PrintedRun> runs;
    };
    std::vector<PrintedRow> rows_;
    bool printedChangePending_ = false;

    // The clipping rectangle in user units, for the scale and size it was
    // worked out for.
    mutable QRectF clipRect_;
    mutable QSize clipRectSize_;
    mutable bool clipRectValid_ = false;
    // The largest area asked to be repainted since the last paint: a
    // request inside it would change nothing.
    QRect requested_;
    // Lines waiting for the end of the batch, in pixels, all of one colour.
    std::vector<QLineF> pendingLines_;
    QColor pendingColour_;
    std::uint8_t pendingRole_ = 0;

    void DropOverlay();
    std::vector<OverlayLine> overlay_;

    static int batchDepth_;
    static std::vector<Surface*> withPendingLines_;
};

} // namespace ui
