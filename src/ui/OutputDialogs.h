#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace ui {

// The choices a picture offers beside the standard dialogs' own.
struct PictureChoices {
    bool wholeWindow = false;
    bool inkSaver = false;
    int sizeFactor = 1; // for a raster picture: 1 to 4 times the design
    // A handout's table of values: offered when set, and whether it is in.
    std::optional<bool> withTable;
};

// A file format the save dialog offers: "PNG image", "png".
struct SaveFormat {
    QString name;
    QString extension;
    bool sized = false; // offers the size choice
};

// What the save dialog asks, and what the user chose.
struct SaveQuestion {
    QString title;
    std::vector<SaveFormat> formats;
    int format = 0; // in: the format selected first; out: the one chosen
    QString folder; // where the dialog opens; empty: where the toolkit chooses
    QString file;   // in: the name proposed; out: the file chosen, with the format's extension
    PictureChoices choices;
    // The picture choices are offered (not for a file that is no picture).
    bool offersChoices = true;
};

// The standard save dialog with its formats and, below its own fields, the
// picture choices (what, ink saver, and the size for a sized format). It
// asks before replacing a file. False when the user cancelled.
bool AskSaveFile(QWidget* parent, SaveQuestion& question);

// The standard print dialog (printer, copies, page range, paper) on the
// printer, with a tab of the picture choices (what, ink saver). False when
// the user cancelled.
bool AskPrintWithChoices(QPrinter& printer, QWidget* parent, PictureChoices& choices);

// The standard print preview of the printer's page, drawn by paint. Its
// Print button closes the preview and runs print.
void ShowPrintPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& paint,
                      const std::function<void()>& print);

// A message that something could not be done, modal to parent, with the
// reason in its text.
void ShowFault(QWidget* parent, const QString& title, const QString& text);

// Puts a picture on the clipboard as an image (PNG) and as an SVG drawing
// (image/svg+xml); the reason when the clipboard did not take it.
std::optional<QString> CopyPictureToClipboard(const QImage& image, const QByteArray& svg);

// The object names of the choices, for whoever drives the dialogs.
inline constexpr const char* kAreaChoice = "pictureArea";
inline constexpr const char* kInkSaverChoice = "inkSaver";
inline constexpr const char* kSizeChoice = "pictureSize";
inline constexpr const char* kTableChoice = "withTable";

} // namespace ui
