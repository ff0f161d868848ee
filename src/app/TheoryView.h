#pragma once

#include <QString>

class FunctionWindow;

// The window's side of the theory box: which text is on show, and the
// Orbits figure that follows its scrolling.

// Prints the text of the topic on show.
void ShowTopicText(FunctionWindow& w);

// Change handling of the theory scroll bar.
void OnTheoryScrollChange(FunctionWindow& w);

// A Help entry: makes its topic current and shows its text.
void ShowHelpTopic(FunctionWindow& w, const QString& key);
