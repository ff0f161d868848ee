#pragma once

#include "ui/Look.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace ui {

class TextRuns;

// Maps every colour of a picture on its way to an output (an ink-saving
// print, for instance); empty for the colours as drawn.
using Recolour = std::function<QColor(const QColor&)>;

// What a surface has drawn since its last clear, in the order drawn and in
// the user units of the scale each primitive was drawn under. Lines are kept
// as clipped (the part that can show); a box is kept as its four sides, and
// connected lines of one colour share their points (a polyline), which is
// what keeps a long curve small.
struct DisplayList {
    // A user coordinate scale: the left and top edges and the extent across
    // and down. A width or height of 0 means one unit per design pixel with
    // the origin at the top-left.
    struct Scale {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double height = 0.0;
        bool operator==(const Scale&) const = default;
    };
    struct Text {
        QString text;
        QFont font;
    };
    struct Primitive {
        enum class Kind : std::uint8_t {
            Lines,        // points[first] to points[first + count], each point joined to the next
            Circle,       // centre points[first], radius points[first + 1].x(); outlined in colour
            FilledCircle, // the same, and filled with fill
            Text          // texts[count] in colour, its top-left corner at points[first]
        };
        Kind kind = Kind::Lines;
        // What a look shows it as beside its colour: the surface's part of
        // the window, or a role the drawing code gave it.
        std::uint8_t role = 0;
        QRgb colour = 0; // with its alpha
        QRgb fill = 0;
        std::uint32_t scale = 0; // index into scales
        std::uint32_t first = 0; // index into points
        std::uint32_t count = 0; // Lines: segments; Text: index into texts
    };

    // The size the primitives were drawn for, in design pixels (the surface's
    // logical pixels at a display size of 100%).
    QSize designSize;
    QColor background;
    std::uint8_t part = 0; // the surface's part of the window, for a look
    // Older primitives folded into a picture over the background, drawn before
    // the primitives; null while nothing has been folded. Its device pixel
    // ratio is the resolution it was made at, so that it spans the design size.
    QImage base;
    std::vector<Scale> scales;
    std::vector<Primitive> primitives;
    std::vector<QPointF> points;
    std::vector<Text> texts;

    // The number of entries (primitives and points) the list holds at most;
    // past it the older half is folded into the base picture. Every topic at
    // every zoom fits whole (the largest, Planet X at zoom 4, is 48,270), so
    // that a replot with Clear Before Plot on never draws half of itself a
    // second time into the base picture.
    static constexpr std::size_t kMaxEntries = 65536;
    std::size_t Entries() const { return primitives.size() + points.size(); }
};

// A point in user units under a scale, in design pixels of a surface of the
// given size, and back.
inline QPointF DesignPixelOf(const DisplayList::Scale& s, QSize size, QPointF user)
{
    if (s.width == 0.0 || s.height == 0.0)
        return user;
    return {(user.x() - s.left) * size.width() / s.width, (user.y() - s.top) * size.height() / s.height};
}
inline QPointF UserOf(const DisplayList::Scale& s, QSize size, QPointF pixel)
{
    if (s.width == 0.0 || s.height == 0.0)
        return pixel;
    return {s.left + pixel.x() * s.width / size.width(), s.top + pixel.y() * s.height / size.height()};
}

// A radius in user units across, in design pixels.
inline double DesignRadiusOf(const DisplayList::Scale& s, QSize size, double radius)
{
    return radius * size.width() / (s.width == 0.0 ? size.width() : s.width);
}

// Strokes run through pixel centres, so that a one-pixel line covers the same
// pixel row at every device pixel ratio instead of straddling two.
inline constexpr QPointF kPixelCentre(0.5, 0.5);

// How primitives reach a painter whose coordinates are design pixels: the one
// way for a surface's own picture and for every other output. Where the
// painter moves by whole pixels at most (the screen at 100%, a picture at its
// design size) lines are one pixel wide through the pixel centres, exactly as
// the painter strokes them. Where a raster painter scales (a larger display
// size, a picture at several times the size) every line, circle and text is
// drawn again at the device resolution, a one-pixel line of the design being
// round(scale) device pixels wide everywhere. Any other painter (vector
// files, a printer, a preview) gets the lines one design pixel wide.
class ListPainter {
public:
    // Colours go through recolour where it is given (an ink saver's),
    // otherwise through the look where one is given; the look's widths
    // apply either way.
    // Text goes through runs, where given, kept from one drawing to the next.
    ListPainter(QPainter& painter, Recolour recolour = {}, const Look* look = nullptr, TextRuns* runs = nullptr);

    // Lines of one colour, in design pixels through the pixel centres; they
    // may be reordered.
    void Lines(QLineF* pixels, int count, const QColor& colour, std::uint8_t role = 0);
    // A circle of at most kLargeRadiusPixels, its centre through the pixel
    // centre.
    void Circle(QPointF centre, double radius, const QColor& colour, bool filled, const QColor& fill,
                std::uint8_t role = 0);
    // The inside of a circle too large for the painter's own rasteriser, row
    // by row of device pixels, within clip (user units).
    void LargeDisc(const DisplayList::Scale& scale, QSize size, const QRectF& clip, QPointF centre, double radius,
                   const QColor& fill, std::uint8_t role = 0);
    // A text with its top-left corner at a design pixel.
    void Text(QPointF topLeft, const QString& text, const QFont& font, const QColor& colour, std::uint8_t role = 0);
    // The background and the base picture of a list.
    void Background(const DisplayList& list);
    // One primitive of a list.
    void Primitive(const DisplayList& list, const DisplayList::Primitive& primitive);

    // Above this radius in design pixels the painter's ellipse rasteriser is
    // not trusted.
    static constexpr double kLargeRadiusPixels = 4096.0;

private:
    QColor Map(const QColor& colour, std::uint8_t role) const
    {
        return recolour_ ? recolour_(colour) : look_ ? look_->Colour(colour, role) : colour;
    }
    int Width(const QColor& colour, std::uint8_t role) const { return look_ ? look_->Width(colour, role) : 1; }
    // widthPixels: design pixels across.
    void ScaledLines(QLineF* pixels, int count, const QColor& colour, int widthPixels = 1);
    // Lines more than one design pixel wide, on any painter.
    void WideLines(QLineF* pixels, int count, const QColor& colour, int widthPixels);

    QPainter& painter_;
    Recolour recolour_;
    const Look* look_ = nullptr;
    TextRuns* runs_ = nullptr;
    bool scaled_ = false;            // a raster painter that scales
    bool wholeDevicePixels_ = false; // one that does not, on a device of 2, 3... pixels per logical one
    double deviceScale_ = 1.0;       // device pixels per design pixel, down
    QTransform design_;              // design pixels to device pixels, when scaled
    QColor penColour_;               // the one-pixel pen the painter holds, if valid
    std::vector<QLineF> scratch_;
    std::vector<QLineF> dots_;
};

// The clipping rectangle, in user units, of a surface of the given size under
// a scale: one pixel of slack on every side, so that lines on the edges
// survive and the painter clips the last fraction itself.
QRectF ClipRectOf(const DisplayList::Scale& scale, QSize size);

// Draws a whole list (background, base picture, primitives in order) into a
// painter whose coordinates are the list's design pixels, in the current
// look unless recolour is given.
void RenderList(QPainter& painter, const DisplayList& list, const Recolour& recolour, TextRuns* runs = nullptr);

// Folds the oldest primitives, about half of the entries, into the base
// picture, made as a surface's own picture is: of the given size in device
// pixels at the device pixel ratio, with design pixels displayScale logical
// pixels large.
void FoldOldest(DisplayList& list, QSize devicePixels, double devicePixelRatio, double displayScale);

} // namespace ui
