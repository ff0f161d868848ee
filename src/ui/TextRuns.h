#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

class QPainter;

namespace ui {

// Text runs drawn once and kept as pictures, for the sizes at which the
// raster painter no longer takes glyphs from its glyph cache but fills each
// glyph's outline as a path: large text on a screen of 200 % and more, which
// costs more than the curve. A kept run is the very coverage the painter
// made of the outlines, composited as the painter composites a fill, so the
// pixels are those drawn directly.
class TextRuns {
public:
    // Draws text with the painter's font and pen colour set, at a baseline
    // point in the painter's coordinates; through a kept picture where that
    // gives the same pixels and saves work, directly otherwise.
    void Draw(QPainter& painter, QPointF baseline, const QString& text, const QFont& font, const QColor& colour);

    // Whether the painter fills the outlines of this font under its
    // transformation instead of taking glyphs from its cache.
    static bool DrawnAsOutlines(const QPainter& painter, const QFont& font);

    // A drawing is done: the runs drawn neither in it nor in the one before
    // are let go. What is kept is what the screen shows, not every text at
    // every place and colour it ever showed (an animated readout alone
    // leaves a new run at each frame).
    void DrawingDone();

private:
    struct Run {
        QImage coverage;   // premultiplied: the colour times its coverage
        QPoint fromPixel;  // the picture's corner from the baseline's device pixel
        quint64 drawnIn = 0;
    };
    const Run* Made(QPainter& painter, QPointF baseline, QPointF device, const QString& text, const QFont& font,
                    const QColor& colour);

    // A bound in bytes: the runs of a few screens of large text.
    QCache<QString, Run> runs_{32 << 20};
    quint64 drawing_ = 0;
};

} // namespace ui
