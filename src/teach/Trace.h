#pragma once

#include "functions/PlotProcedure.h"
#include "teach/Curve.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

class FunctionWindow;

namespace teach {

// Follows the curve of the catalogue function on show: a marker on the curve
// at the pointer's x (or moved by keys, or at a key point), with the point in
// the coordinate readout. The marker is an overlay of the plot area; the
// retained picture never changes.
class Tracer : public QObject {
    Q_OBJECT
public:
    Tracer(FunctionWindow& w, QObject* owner);

    // A catalogue function is on show (the examples have no single curve).
    bool Available() const;
    void SetOn(bool on);
    bool On() const { return on_; }

    void PointerAt(QPointF plot);
    // Left (-1) / Right (+1): one sample along the curve.
    void Step(int direction);
    // Up (-1) / Down (+1): the upper or lower value where there are two;
    // along a vertical line, one sample up or down.
    void SwitchBranch(int direction);
    // Page Down (+1) / Page Up (-1): the next or previous key point in view.
    void Jump(int direction);
    // Forgets the point when the curve on show is no longer the one it was
    // placed on (another topic, other coefficients, another zoom).
    void Revalidate();

    bool HasPoint() const { return hasPoint_; }
    QPointF Point() const { return {x_, y_}; }
    // The readout of the point: "(x = 90, y = 5.0)", or for a key point
    // "Maximum (90, 5.0)", "Pole (x = 90)".
    QString Readout() const;

signals:
    // The point moved, or went.
    void Moved();
    // Trace went on or off; asked to go on where it cannot, Refused.
    void Switched(bool on);
    void Refused();

private:
    struct Shown {
        QString topic;
        QString result;
        double zoom = 0.0;
        bool degrees = false;
        bool operator==(const Shown&) const = default;
    };
    Shown Now() const;
    std::optional<Curve> CurrentCurve();
    int VisibleOrdinates(const Curve& curve, double plotX, double out[2]) const;
    void Place(double plotX, double plotY, int branch);
    void Show();
    void ShowReadout(const QString& text);
    void Drop();

    FunctionWindow& w_;
    bool on_ = false;
    bool hasPoint_ = false;
    double x_ = 0.0;
    double y_ = 0.0;
    int branch_ = 0;
    bool pole_ = false;
    int keyIndex_ = -1;
    QString keyName_;
    Shown shown_;
    Coefficients coefficients_{};
    std::optional<QPointF> pointer_;
    // The readout's place at the design size, and the plot area's focus
    // policy while Trace is off.
    QPoint readoutHome_;
    Qt::FocusPolicy focusPolicy_ = Qt::NoFocus;
};

} // namespace teach
