#pragma once

class FunctionWindow;

namespace keys {

// Everything the keyboard and the wheel add to the window: letters for the
// menus and F10, the Tab order, the Replot button pressed with Space or
// Enter (and Enter in a coefficient box), focus marks, the wheel over the
// plot area, the theory box and the scroll bars, and what a screen reader
// hears about a coefficient's scroll bar. Called once the window is built.
void AddKeyboardUse(FunctionWindow& w);

} // namespace keys
