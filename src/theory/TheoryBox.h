#pragma once

#include <QString>

class FunctionWindow;

// Prints the text of a topic key into the theory box from the current scroll
// position; a key without a text leaves the box unchanged.
void PrintTheoryText(FunctionWindow& w, const QString& key);

// Prints the text of the topic on show.
void ShowTopicText(FunctionWindow& w);

// Change handling of the theory scroll bar.
void OnTheoryScrollChange(FunctionWindow& w);

// A Help entry: makes its topic current and shows its text.
void ShowHelpTopic(FunctionWindow& w, const QString& key);
