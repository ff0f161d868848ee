#pragma once

#include "output/Picture.h"
#include "table/ValueTable.h"

#include <QByteArray>
#include <QPageSize>
#include <QStringList>

class FunctionWindow;
class QPainter;

namespace output {

// A4, or Letter where the paper of the user's locale is Letter.
QPageSize LocalePageSize();

// The readouts the title strip shows (centre, foci, eccentricity, ...),
// one line each; none while it shows only the product title.
QStringList TitleStripReadouts(FunctionWindow& w);

// A handout for students, on pages of the given size: the function's title,
// the picture (for the plot area and equations, the plot area alone), the
// general form and the resulting equation, the title strip's readouts and
// the whole theory text of the topic on show (its bold runs bold), with
// margins; a theory longer than the first page goes on to the next. As a
// PDF document. A table of values given goes after the theory.
QByteArray HandoutBytes(FunctionWindow& w, const Choice& choice, const QPageSize& page,
                        const table::Table& values = {});

} // namespace output
