#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>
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
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent, const QColor& background);
    ~Surface() override;

    // User coordinates: the left and top edges and the extent across and
    // down. Until set, one unit is one pixel with the origin at the top-left.
    void SetScale(double left, double top, double width, double height);
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }

    void SetBackColor(const QColor& colour);
    QColor BackColor() const { return background_; }
    void SetForeColor(const QColor& colour) { foreColor_ = colour; }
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

    void DrawLine(QPointF from, QPointF to, const QColor& colour);
    void DrawBox(QPointF corner, QPointF opposite, const QColor& colour);
    // Filled with the fill colour while SetFillSolid(true) is in force.
    void DrawCircle(QPointF centre, double radius, const QColor& colour);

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

    // The retained picture (at the device pixel ratio).
    const QImage& Image();
    // The colour of the retained picture at a point in user units.
    QColor ColourAt(QPointF user);
    QPointF ToPixel(QPointF user) const;
    QPointF ToUser(QPointF pixel) const;

    void SetObserver(DrawObserver* observer) { observer_ = observer; }

    // The texts on show, one entry per printed line from the top: runs
    // printed side by side join into one line, and a run printed over
    // another (an engraved copy, a blank overwritten by a value) replaces it.
    QStringList PrintedLines() const;

    // While a batch is open (the busy pointer opens one), lines are reported
    // to the observer at once but painted together: one painter call per run
    // of lines of one colour, and one repaint request for their extent, when
    // the outermost batch ends or as soon as anything else touches the
    // surface (another primitive, a read of the picture, a paint). The
    // picture is the same as when every line is painted on its own.
    static void BeginLineBatch();
    static void EndLineBatch();

signals:
    // The printed lines changed; reported once the printing in hand is done.
    void PrintedChanged();
    void MousePressed(Qt::MouseButton button, QPointF user);
    void MouseReleased(Qt::MouseButton button, QPointF user);
    void MouseMoved(QPointF user);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPainter& Painter();
    void EndPainting();
    void EnsureImage();
    const QRectF& ClipRect() const;
    // ToPixel, for the drawing code to inline.
    QPointF PixelOf(QPointF user) const
    {
        if (scaleWidth_ == 0.0 || scaleHeight_ == 0.0)
            return user;
        return {(user.x() - scaleLeft_) * width() / scaleWidth_, (user.y() - scaleTop_) * height() / scaleHeight_};
    }
    void MarkDirty(const QRectF& pixelRect);
    void PaintLine(const QLineF& pixels, const QColor& colour);
    // Paints lines of one colour; reorders them.
    void PaintLines(QLineF* pixels, int count, const QColor& colour);
    void CommitLines();
    void DiscardLines();
    void DrawLargeCircle(QPointF centre, double radius, const QColor& colour);
    void NoteText(const QString& text, const QRectF& pixels);
    void ReportPrintedChange();

    QColor background_;
    QColor foreColor_{Qt::black};
    QColor fillColor_{Qt::black};
    bool fillSolid_ = false;
    QFont font_;
    double scaleLeft_ = 0.0;
    double scaleTop_ = 0.0;
    double scaleWidth_ = 0.0; // 0: pixel scale
    double scaleHeight_ = 0.0;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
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

    // The colour of the one-pixel pen the painter holds; invalid when the
    // pen was last set for something else.
    QColor penColour_;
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

    static int batchDepth_;
    static std::vector<Surface*> withPendingLines_;
};

} // namespace ui
