#pragma once

#include <QString>

#include <vector>

// The theory and help texts shown in the theory box, as plain data.
//
// The box scrolls by whole lines, so every text is broken into its lines in
// advance and the line numbers matter: the scroll position counts lines, and
// the Orbits figure switches at a fixed line. A paragraph's first line starts
// with an indent of five or six blanks, each following line with one blank;
// lines are at most 107 characters long. Only the coefficient letters of the
// Tangent, Cosecant, Secant and Cotangent texts are bold, each as a run of
// its own ("a " or "b ") in the middle of its line.
namespace theory {

struct Run {
    QString text;
    bool bold = false;
};

// A line is a sequence of runs, printed one after the other. A line that
// shows nothing is one run with an empty string.
struct Line {
    std::vector<Run> runs;
};

// One text of the topic table; its line count is lines.size().
struct Text {
    QString key;
    std::vector<Line> lines;
};

// All texts in the order of the topic table ("Sinusoid" first, "EqnFormRes"
// last), one entry per topic key. "Exponential" and "Logarithmic" have the
// same lines, and so do "Orbits" and "Orbits1". Built on first use.
const std::vector<Text>& AllTexts();

// The text for a topic key (exact, case-sensitive), or nullptr when the key
// has no text. The pointer stays valid for the life of the program.
const Text* FindText(const QString& key);

} // namespace theory
