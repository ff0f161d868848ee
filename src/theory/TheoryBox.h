#pragma once

#include <QString>

namespace parts {
struct TitleTheoryPart;
}

// Prints the text of a topic key into the theory box from the current scroll
// position; a key without a text leaves the box unchanged.
void PrintTheoryText(parts::TitleTheoryPart& box, const QString& key);
