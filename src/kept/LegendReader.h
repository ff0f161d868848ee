#pragma once

#include "ui/Controls.h"

#include <QStringList>

namespace kept {

// What a screen reader finds of the legend: a list with an item per line.
// It lies over the legend and draws nothing (outputs print no label that has
// no caption); the legend itself is painted over the plot area's picture.
class LegendReader : public ui::Label {
    Q_OBJECT
public:
    explicit LegendReader(QWidget* plotArea);
    void SetLines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
};

// Makes the list and its items known to assistive technology (once).
void InstallLegendAccessibility();

} // namespace kept
