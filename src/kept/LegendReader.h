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
    // The lines, in columns of `rows` lines each, top to bottom and then
    // left to right.
    void SetLines(const QStringList& lines, int rows);
    const QStringList& Lines() const { return lines_; }
    int Rows() const { return rows_; }

private:
    QStringList lines_;
    int rows_ = 1;
};

// Makes the list and its items known to assistive technology (once).
void InstallLegendAccessibility();

} // namespace kept
