/*
 * Turns the picture of a function window into an image or into the bytes of a PNG, SVG or PDF
 * file. Each format takes its size from AreaRect and is drawn by PaintPicture, so they differ in
 * the paint device and its units, not in the drawing code. PictureBytes chooses the writer; the
 * PNG one goes through PictureImage, the only place where the size factor counts. The bytes are
 * gathered in memory and handed back, and saving them is left to the caller.
 */
#include "output/Export.h"

#include "app/FunctionWindow.h"
#include "output/LineMerge.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// The design's pixels are those of a screen of 96 dots per inch.
constexpr int kDesignDpi = 96;

QString Title(FunctionWindow& w)
{
    const QString function = w.PictureTexts().Heading();
    return function.isEmpty() ? QStringLiteral("Quillmark picture") : QStringLiteral("Quillmark: ") + function;
}

QByteArray PngBytes(FunctionWindow& w, const Choice& choice, double sizeFactor)
{
    QImage image = PictureImage(w, choice, sizeFactor);
    // As the SVG and the PDF carry it: image viewers and file managers
    // show it.
    image.setText(QStringLiteral("Title"), Title(w));
    // Without memory for the pixels the image is null: save then writes nothing and the result is
    // empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A middling compression: a quarter of the time of the strongest for a
    // few percent more bytes.
    image.save(&buffer, "PNG", 50);
    return bytes;
}

QByteArray SvgBytes(FunctionWindow& w, const Choice& choice)
{
    const QSize size = AreaRect(w, choice.area).size();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kDesignDpi);
    svg.setTitle(Title(w));
    svg.setDescription(w.PictureTexts().result);
    {
        // Sampled curves arrive as many short segments; joined into
        // polylines they make a file a fraction of the size.
        LineMerge merge(svg);
        // Declared after merge, the painter is destroyed before it, and both are gone before bytes
        // is returned: the generator completes its output only when painting ends.
        QPainter painter(&merge);
        PaintPicture(painter, w, choice);
    }
    return bytes;
}

QByteArray PdfBytes(FunctionWindow& w, const Choice& choice)
{
    const QSize size = AreaRect(w, choice.area).size();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDesignDpi);
    // An area 480 design pixels wide asks for a page of 480 * 72 / 96 = 360 points, which at 96
    // dpi is 480 units again, so PaintPicture needs no scaling.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / kDesignDpi, QPageSize::Point), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    pdf.setTitle(Title(w));
    pdf.setCreator(QStringLiteral("Quillmark"));
    QPainter painter(&pdf);
    PaintPicture(painter, w, choice);
    painter.end();
    return bytes;
}

} // namespace

std::optional<Format> FormatOfFile(const QString& path)
{
    // Only what follows the last dot counts: "a.svg.PNG" is a PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    return std::nullopt;
}

QString ExtensionOf(Format format)
{
    switch (format) {
    case Format::Png:
        return QStringLiteral("png");
    case Format::Svg:
        return QStringLiteral("svg");
    case Format::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

QImage PictureImage(FunctionWindow& w, const Choice& choice, double sizeFactor)
{
    // Clamping would let NaN through, so what is not finite, infinity included, becomes 1; 9
    // becomes 4.
    const double factor =
        std::isfinite(sizeFactor) ? std::clamp(sizeFactor, kMinSizeFactor, kMaxSizeFactor) : kMinSizeFactor;
    const QSize size = AreaRect(w, choice.area).size();
    QImage image((QSizeF(size) * factor).toSize(), QImage::Format_RGB32);
    // The painter keeps working in design pixels while the image holds factor times as many each
    // way.
    image.setDevicePixelRatio(factor);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPicture(painter, w, choice);
    painter.end();
    // Back to 1, so that users of the image see its size in real pixels; the pixels stay as drawn.
    image.setDevicePixelRatio(1.0);
    return image;
}

QByteArray PictureBytes(FunctionWindow& w, Format format, const Choice& choice, double sizeFactor)
{
    switch (format) {
    case Format::Png:
        return PngBytes(w, choice, sizeFactor);
    case Format::Svg:
        return SvgBytes(w, choice);
    case Format::Pdf:
        break;
    }
    return PdfBytes(w, choice);
}

} // namespace output
