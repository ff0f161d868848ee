#pragma once

// Helpers shared by the tests of the four conics.

#include "Driver.h"
#include "TestSupport.h"
#include "panel/CoefficientPanel.h"
#include "plot/PlotArea.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

// A shown window with recorders on the plot area and on the title strip,
// where the conics print their derived quantities.
struct ConicFixture {
    ConicFixture() { f.TitleStrip()->SetObserver(&title); }
    ~ConicFixture() { f.TitleStrip()->SetObserver(nullptr); }
    FunctionWindow& w() { return f.w(); }
    Driver& user() { return f; }
    DrawRecorder& plot() { return f.plot; }

    // Types the texts into slots 0, 1, ... and presses Replot; what was
    // drawn before is forgotten first.
    void TypeAndReplot(const QStringList& texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            f.Type(i, texts[i]);
        plot().Reset();
        title.Reset();
        f.Replot();
    }

    // The lines printed into the title strip, in order.
    QStringList TitleLines() const
    {
        QStringList lines;
        for (const auto& text : title.texts)
            lines << text.text;
        return lines;
    }

    Driver f;
    DrawRecorder title;
};

// The superscript two of the labels, character 178.
inline QString Sq()
{
    return QString(QChar(178));
}

// Result equations written with '^' for the superscript two.
inline QString WithSquares(QString text)
{
    return text.replace(QLatin1Char('^'), Sq());
}

inline bool Near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

inline bool Near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return Near(a.x(), b.x(), tolerance) && Near(a.y(), b.y(), tolerance);
}

// The circles of a given radius, in drawing order.
inline std::vector<QPointF> CentresOfRadius(const DrawRecorder& r, double radius)
{
    std::vector<QPointF> centres;
    for (const auto& circle : r.circles)
        if (circle.radius == radius)
            centres.push_back(circle.centre);
    return centres;
}

// Every coordinate that reached the painter is finite, and the picture is of
// a size that a plot of bounded work can make.
inline bool SaneDrawing(const DrawRecorder& r)
{
    for (const auto& line : r.lines)
        if (!std::isfinite(line.drawn.x1()) || !std::isfinite(line.drawn.y1()) || !std::isfinite(line.drawn.x2()) ||
            !std::isfinite(line.drawn.y2()))
            return false;
    for (const auto& circle : r.circles)
        if (!std::isfinite(circle.centre.x()) || !std::isfinite(circle.centre.y()) || !std::isfinite(circle.radius))
            return false;
    return r.lines.size() < 20000 && r.circles.size() < 100;
}
