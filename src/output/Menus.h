#pragma once

class FunctionWindow;

class QByteArray;
class QString;
class QWidget;

namespace ui {
class MenuEntry;
struct SaveFormat;
} // namespace ui

namespace output {

// Adds the entries that take pictures out of the window to the File menu,
// after Print: "Print Preview...", "Print With Options..." (Ctrl+Shift+P),
// "Export Picture..." (Ctrl+E), "Copy Picture" (Ctrl+Shift+C) and "Export
// Handout...".
void AddOutputEntries(FunctionWindow& w, ui::MenuEntry& file);

// What the entries do.
void PreviewPrint(FunctionWindow& w);
void PrintWithOptions(FunctionWindow& w);
void ExportPicture(FunctionWindow& w);
void CopyPicture(FunctionWindow& w);
void ExportHandout(FunctionWindow& w);

// Asks for a file of one format in the export dialog, over parent, and
// writes the bytes there whole, with the messages the pictures' exports
// give; the name offered is the topic's with `what` after it.
void ExportBytes(FunctionWindow& w, QWidget* parent, const QString& title, const ui::SaveFormat& format,
                 const QString& what, const QByteArray& bytes);

} // namespace output
