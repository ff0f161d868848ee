#pragma once

#include "files/Target.h"
#include "output/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class FunctionWindow;

namespace output {

// Pictures and handouts are written by the one writer every output uses.
using files::WriteFaultMessage;
using files::WriteWholeFile;

enum class Format { Png, Svg, Pdf };

// The format a file name asks for by its extension (any case), if any.
std::optional<Format> FormatOfFile(const QString& path);
// The extension of a format, without the dot.
QString ExtensionOf(Format format);

// Why a picture or a handout came out empty: its image or page could not
// be had from memory.
inline constexpr const char* kNoMemoryReason = "there is not enough memory to make it";

// A PNG is the picture drawn anew at this many times its design size.
inline constexpr double kMinSizeFactor = 1.0;
inline constexpr double kMaxSizeFactor = 4.0;

// The picture drawn at a size factor (clamped to 1 to 4).
QImage PictureImage(FunctionWindow& w, const Choice& choice, double sizeFactor = 1.0);

// The picture in a file format, ready to be written: PNG at the size
// factor; SVG and PDF at the design size (one design pixel is 1/96 inch),
// every line, circle and text a vector element.
QByteArray PictureBytes(FunctionWindow& w, Format format, const Choice& choice, double sizeFactor = 1.0);

} // namespace output
