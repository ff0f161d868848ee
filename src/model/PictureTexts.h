#pragma once

#include <QString>
#include <QStringList>

namespace model {

// The texts that go with a picture, as the window shows them: what speech
// says and a handout prints, read from here rather than off the labels.
// Each is exactly the caption the window gives its label (a line break is
// character 13); an empty text is a label left blank.
struct PictureTexts {
    QString title;       // the plot area's title ("Trigonometric - Sine")
    QString generalForm; // the equation strip's general form
    QString result;      // the resulting equation, with the coefficients in
    // The derived quantities the title strip shows, line by line
    // ("Eccentricity = 0.71", "Foci = (-4.9, 0.0), (4.9, 0.0)").
    QStringList derived;
    // The typed function with its parameters by name ("y = a sin(b x)"),
    // empty for every other topic: what tells one typed function's picture
    // from another's where the title says only "Own Function".
    QString function{};
    // The title a picture, print or handout carries: the typed function where
    // there is one.
    QString Heading() const { return function.isEmpty() ? title : function; }
    bool operator==(const PictureTexts&) const = default;
};

} // namespace model
