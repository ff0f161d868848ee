#pragma once

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>

#include <cstdint>

namespace ui {

// A label with a transparent background. Captions use character 13 as the
// line break. An auto-sizing label keeps its top-left corner and follows
// its caption; a fixed one keeps its rectangle.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& colour, Qt::Alignment alignment,
          bool autoSize);
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    // What assistive technology calls the label while its caption is empty.
    void SetRole(const QString& role);
    // Puts the left edge at left where the label then ends at rightLimit or
    // before it, and otherwise its right edge at rightLimit (never left of 0).
    // Both are design pixels; the rule holds from then on, through changes of
    // caption and of display size.
    void KeepLeftOf(int left, int rightLimit);
    // Design pixels to the label's own, for the rule above.
    void SetDisplayScale(double factor);
    bool AutoSize() const { return autoSize_; }
    // A caption shown over the label's own for a while (a trace readout): on
    // screen and to assistive technology, while Caption() and what outputs
    // print stay the label's own. An empty text ends it.
    void SetOverlayCaption(const QString& caption);
    // The label's own caption as shown, for outputs.
    QString OutputText() const;

signals:
    // Reported on every SetCaption, also of the caption it has.
    void CaptionSet();

private:
    void ShowCaption();

    QString caption_;
    QString overlay_;
    QString role_;
    bool autoSize_;
    int keepLeft_ = -1; // no placement rule while negative
    int keepRight_ = 0;
    double displayScale_ = 1.0;
    void Place();
};

// A single-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& text, const QColor& background);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A scroll bar that reports every change of its value at once, also when the
// value is set from code, never when set to the value it has, and once when
// a dragged thumb is released. It also reports receiving the focus from the
// user (a click, Tab, Backtab or a shortcut); the focus coming back after a
// menu, the menu bar or another window had the keyboard is not reported,
// since the bar had it all along. The keys move it like its arrows: Right
// and Up raise a horizontal bar by a small step, Down lowers a vertical one
// through its text; Page Up and Page Down a large step, Home and End to the
// ends. One wheel notch is one small step.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
              int smallStep, int largeStep);

    // Logical pixels per design pixel: the arrows and the smallest thumb grow
    // with the bar.
    void SetDisplayScale(double factor);

    // What assistive technology reads as the bar's value: the quantity it
    // sets, unitsPerStep a step, written as the control showing it writes it
    // (the raw position while nothing is set).
    void SetReadValue(double unitsPerStep, const QString& text);
    double UnitsPerStep() const { return unitsPerStep_; }
    QString ReadValue() const;

signals:
    void Changed(int value);
    void Focused();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // True from a focus the user gave until the focus moves to another
    // control; a menu or another window borrowing the keyboard keeps it.
    bool holdsFocus_ = false;
    bool reportFocus_ = false;
    int wheelRest_ = 0; // eighths of a degree short of a whole notch
    double unitsPerStep_ = 1.0;
    QString readValue_;
};

// The caption part of an option; its own check square is covered by a Light
// placed on top of it, so only the caption is drawn here.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font, const QColor& text,
             const QColor& background);
    int Value() const { return isChecked() ? 1 : 0; }
    // Sets the value without reporting a click.
    void SetValue(int value);
    // Logical pixels per design pixel.
    void SetDisplayScale(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    double scale_ = 1.0;
    QColor background_;
    QColor text_;
};

// A small indicator whose colour shows an option's state, with a two-pixel
// sunken rim.
class Light : public QWidget {
    Q_OBJECT
public:
    Light(QWidget* parent, const QRect& geometry);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }
    // The part of the window its colours show in, under a look.
    void SetPart(std::uint8_t part)
    {
        part_ = part;
        update();
    }
    // Logical pixels per design pixel: the rim is drawn anew at that size.
    void SetDisplayScale(double factor);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double scale_ = 1.0;
    QSize designSize_;
    QColor colour_{Qt::black};
    std::uint8_t part_ = 0;
    bool pressed_ = false;
};

// Shows the busy pointer while it lives; guards nest.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace ui
