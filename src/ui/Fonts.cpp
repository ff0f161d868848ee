/*
 * Builds fonts by face and point size, sized in pixels so that the output device's DPI does not
 * change them.
 */
#include "ui/Fonts.h"

#include <QStringList>

#include <cmath>

namespace ui {

// 96 pixels and 72 points to the inch, rounded to nearest: 10 points make 13.33, so 13.
int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont MakeFont(Face face, double points, bool bold)
{
    QFont font;
    switch (face) {
    case Face::SansSerif:
    case Face::Arial:
        // Families are tried in order; the style hint guides the choice when neither is installed.
        font.setFamilies(QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        break;
    case Face::Serif:
        font.setFamilies(QStringList() << QStringLiteral("Liberation Serif") << QStringLiteral("Times New Roman"));
        font.setStyleHint(QFont::Serif);
        break;
    case Face::CourierNew:
        font.setFamilies(QStringList() << QStringLiteral("Liberation Mono") << QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        break;
    }
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    return font;
}

} // namespace ui
