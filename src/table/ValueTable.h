#pragma once

#include "audio/CurveSound.h"
#include "model/Session.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The values of the curve on show at chosen x, as a table: no widget in it,
// so that it is worked out from a session alone.
namespace table {

// A table never lists more rows than this, whatever the step: the rest of
// the range is left out and the table says so.
inline constexpr int kMostRows = 1000;

// What a cell reads where the curve has no value.
inline constexpr const char* kUndefined = "undefined";

// Where the rows lie, in the readout's units (degrees for an angle axis):
// the first x and the distance between rows. Either one left out takes the
// grid's: its first division in view, one division apart.
struct Spacing {
    std::optional<double> start;
    std::optional<double> step;
    bool operator==(const Spacing&) const = default;
};

struct Row {
    // The row's x in plot units (ten per division), where the trace puts
    // its point.
    double plotX = 0.0;
    QString x;
    // One text per value column: a number, "undefined", or for a vertical
    // line the span it covers.
    QStringList values;
    // The key points at this x as the trace names them; empty for a row
    // that is only a step of the spacing.
    QString keyPoint;
    bool operator==(const Row&) const = default;
};

struct Table {
    // Why there is no table (an example, nothing plotted); empty when
    // there is one.
    QString reason;
    // The value columns: "y", or "y1" and "y2" (upper, lower) for a curve
    // with two values at one x; then "kept 1", ... for the kept curves shown
    // with it ("kept 1 upper", "kept 1 lower" for one with two values).
    QStringList valueHeaders;
    // What each value column is, beside its header: a kept curve's
    // equation; empty for the curve on show.
    QStringList valueNotes;
    std::vector<Row> rows;
    // The x axis is an angle: x in degrees.
    bool angle = false;
    // The grid's spacing, in the readout's units: what a Spacing left out
    // takes.
    double gridStart = 0.0;
    double gridStep = 1.0;
    // More rows would have followed than kMostRows.
    bool cut = false;

    bool Available() const { return reason.isEmpty(); }
    // "x", the value headers, "Key point".
    QStringList Headers() const;
    int ColumnCount() const { return static_cast<int>(valueHeaders.size()) + 2; }
    QString Cell(int row, int column) const;
    // A row as a sentence: "x = 90, y = 5.0", with its key point after.
    QString Spoken(int row) const;
    // The header line and the rows given, one line each, the cells
    // separated by tabs.
    QString TabSeparated(const std::vector<int>& rows) const;
    // The header line and every row as comma-separated values.
    QByteArray Csv() const;
    // The row whose x is nearest plotX (the trace's point), or -1.
    int RowNearest(double plotX) const;
    // The row at exactly this x (allowing for rounding), or -1.
    int RowAt(double plotX) const;

    bool operator==(const Table&) const = default;
};

// The table of the curve the session's plot area shows. A step that is not
// positive, or a start or step that is not a finite number, takes the
// grid's.
Table ValuesOf(const model::Session& session, const Spacing& spacing = {});

// The curve on show at `points` evenly spaced x from the view's left edge
// to its right one (the upper value where it has two), in the readout's y,
// with the view's y range: what is played of it. Nothing when the table
// has no values (an example, nothing plotted).
std::optional<audio::Sweep> SweepOf(const model::Session& session, int points);

// A number typed for the spacing: the number, or nothing for a text that is
// no number (empty, "abc", "nan", "inf").
std::optional<double> SpacingNumber(const QString& text);

} // namespace table
