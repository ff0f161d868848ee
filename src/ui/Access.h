#pragma once

#include "ui/Surface.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

class QLineEdit;

// What a screen reader finds in the window beyond the toolkit's own
// controls: drawn surfaces that are texts or a button to it, and a silent
// messenger for what changes without the focus moving.
namespace ui {

// Installs, once, the accessibility interfaces of the classes below and of
// the client area (whose option lights belong to their check boxes and are
// no objects of their own).
void InstallAccessibility();

// Gives a line edit that is not one of the program's own text boxes (a
// field of a toolkit dialog) the interface the boxes have, so that a screen
// reader reads its whole text, and leaves the loss of its selection untold
// as the focus leaves it (see UntoldDeselection). Call it before the edit is
// shown.
void ReadWhole(QLineEdit* edit);

// While it lives, a text losing its selection is not told a screen reader.
// A line edit's selection goes as the focus leaves it; told of that, a
// screen reader says "Text unselected" over the control the focus goes to.
class UntoldDeselection {
public:
    explicit UntoldDeselection(QObject* text);
    ~UntoldDeselection();
    UntoldDeselection(const UntoldDeselection&) = delete;
    UntoldDeselection& operator=(const UntoldDeselection&) = delete;

private:
    QObject* text_;
};

// A drawn surface that a screen reader reads as a read-only text: its
// printed lines, from the first shown one. It takes the focus by Tab;
// the arrow keys, Home and End move a reading caret as in any text. Up on
// the first line and Down on the last report ScrollPast, and Control with
// Home or End reports ScrollToEnd before the caret goes to that end, for a
// box whose text goes on beyond what it shows. With oneLine the lines read as one, joined by
// commas (a strip of readouts).
class TextSurface : public Surface {
    Q_OBJECT
public:
    TextSurface(QWidget* parent, const QColor& background, bool oneLine);
    QString ReadText() const { return text_; }
    int Caret() const { return caret_; }
    void SetCaret(int offset);
    // The line the caret is on.
    QString CaretLine() const;
    // Takes the printed lines as the text at once, not when the printing in
    // hand is reported done.
    void Reread() { TakeText(); }

signals:
    void ScrollPast(int lines);
    void ScrollToEnd(bool last);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeText();

    bool oneLine_;
    QString text_;
    int caret_ = 0;
};

// A drawn surface that is a push button to a screen reader; its press
// action is a click: a left press and release in its middle.
class ButtonSurface : public Surface {
    Q_OBJECT
public:
    using Surface::Surface;
    void Press();
};

// Hands an event that an update handler has taken on to the handler that
// was installed before it, or to the screen reader where there was none.
void PassOn(QAccessible::UpdateHandler previous, QAccessibleEvent* event);

// While held (by any number of holders), what changes is not told to a
// screen reader change by change: a stream of values several times a second
// (an animation) is more than it can say, and it drops what it cannot keep
// up with, the messages among them. Names, descriptions and values that
// changed are told once, as they then are, when the last holder lets go.
// Focus moves and messages go through as ever.
void HoldChangeReports();
void ReleaseChangeReports();

// Speaks a message through the screen reader without moving the focus or
// showing anything: an invisible notification object that is shown anew
// for each message.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    void Say(const QString& message);
    QString LastMessage() const { return message_; }

private:
    // Not the accessible name: a name change is one more event for a screen
    // reader to wade through, and the message is read when it is shown.
    QString message_;
};

} // namespace ui
