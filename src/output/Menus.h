#pragma once

class FunctionWindow;

namespace ui {
class MenuEntry;
}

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

} // namespace output
