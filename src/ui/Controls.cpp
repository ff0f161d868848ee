#include "ui/Controls.h"

#include "ui/Access.h"

#include "ui/DisplayList.h"
#include "ui/Keyboard.h"
#include "ui/Look.h"
#include "ui/Surface.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include <cmath>

namespace ui {

namespace {

QString DisplayText(const QString& caption)
{
    QString text = caption;
    text.replace(QChar(13), QChar('\n'));
    return text;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background)
{
    SetControlColours(widget, text, background);
}

} // namespace

Label::Label(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& colour, Qt::Alignment alignment,
             bool autoSize)
    : QLabel(parent), autoSize_(autoSize)
{
    setGeometry(geometry);
    setFont(font);
    SetColours(this, colour, QColor());
    setAlignment(alignment | Qt::AlignTop);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
}

void Label::SetCaption(const QString& caption)
{
    caption_ = caption;
    ShowCaption();
}

void Label::SetOverlayCaption(const QString& caption)
{
    overlay_ = caption;
    ShowCaption();
}

QString Label::OutputText() const
{
    return DisplayText(caption_);
}

void Label::ShowCaption()
{
    const QString text = DisplayText(overlay_.isEmpty() ? caption_ : overlay_);
    setText(text);
    setAccessibleName(text.isEmpty() ? role_ : text);
    if (autoSize_) {
        const QPoint corner = pos();
        adjustSize();
        move(corner);
        Place();
    }
    emit CaptionSet();
}

void Label::SetRole(const QString& role)
{
    role_ = role;
    if (caption_.isEmpty())
        setAccessibleName(role_);
}

void Label::KeepLeftOf(int left, int rightLimit)
{
    keepLeft_ = left;
    keepRight_ = rightLimit;
    Place();
}

void Label::SetDisplayScale(double factor)
{
    displayScale_ = factor;
    Place();
}

void Label::Place()
{
    if (keepLeft_ < 0)
        return;
    const int left = static_cast<int>(std::lround(keepLeft_ * displayScale_));
    const int rightLimit = static_cast<int>(std::lround(keepRight_ * displayScale_));
    const int x = left + width() <= rightLimit ? left : std::max(0, rightLimit - width());
    move(x, y());
}

TextBox::TextBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& text,
                 const QColor& background)
    : QLineEdit(parent)
{
    setGeometry(geometry);
    setFont(font);
    SetColours(this, text, background);
    setTextMargins(0, 0, 0, 0);
    InstallAccessibility();
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    // The line edit reports its caret and selection as it takes the focus,
    // before the toolkit reports the focus itself; a screen reader then takes
    // the box for focused already and never says its name. Reporting the
    // focus first lets it introduce the box.
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QLineEdit::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    // The selection the box loses as the focus leaves is no news.
    UntoldDeselection untold(this);
    QLineEdit::focusOutEvent(event);
}

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
                     int smallStep, int largeStep)
    : QScrollBar(orientation, parent)
{
    setGeometry(geometry);
    setRange(minimum, maximum);
    setSingleStep(smallStep);
    setPageStep(largeStep);
    // Without tracking a dragged thumb reports one change, on release.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    InstallAccessibility();
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::Changed);
    // While a menu or the menu bar holds the keyboard, the focus can pass
    // from them to another control without this bar losing it first.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this && reportFocus_) {
            // A control hidden or disabled while it had the focus hands it
            // on as if by Tab; the user gave nothing then.
            reportFocus_ = false;
            if (!old || (old->isVisible() && old->isEnabled()))
                emit Focused();
        } else if (now && now != this && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now)) {
            holdsFocus_ = false;
        }
    });
}

namespace {

// The application's style with the measures of a scroll bar at a factor.
class ScaledStyle : public QProxyStyle {
public:
    ScaledStyle(const QString& base, double factor) : QProxyStyle(base), factor_(factor) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin)
            return static_cast<int>(std::lround(value * factor_));
        return value;
    }

private:
    double factor_;
};

// The focus reasons of a focus the user gives a control.
bool GivenByUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The focus only lent to a menu, the menu bar or another window.
bool Borrowed(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

void ScrollBar::SetDisplayScale(double factor)
{
    QStyle* old = style();
    if (factor == 1.0) {
        setStyle(nullptr);
    } else {
        auto* scaled = new ScaledStyle(QApplication::style()->name(), factor);
        scaled->setParent(this);
        setStyle(scaled);
    }
    if (old != QApplication::style() && old->parent() == this)
        old->deleteLater();
}

void ScrollBar::SetReadValue(double unitsPerStep, const QString& text)
{
    unitsPerStep_ = unitsPerStep;
    readValue_ = text;
}

QString ScrollBar::ReadValue() const
{
    return readValue_.isEmpty() ? QString::number(value() * unitsPerStep_) : readValue_;
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    const bool held = holdsFocus_;
    holdsFocus_ = true;
    // Reported once the focus has moved, when it is known where from.
    reportFocus_ = !held && GivenByUser(event->reason());
}

void ScrollBar::focusOutEvent(QFocusEvent* event)
{
    QScrollBar::focusOutEvent(event);
    reportFocus_ = false;
    if (!Borrowed(event->reason()))
        holdsFocus_ = false;
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // A horizontal bar grows to the right and upwards; a vertical one moves
    // down through what it scrolls.
    static constexpr struct {
        int key;
        SliderAction horizontal;
        SliderAction vertical;
    } kKeys[] = {
        {Qt::Key_Right, SliderSingleStepAdd, SliderNoAction},
        {Qt::Key_Left, SliderSingleStepSub, SliderNoAction},
        {Qt::Key_Up, SliderSingleStepAdd, SliderSingleStepSub},
        {Qt::Key_Down, SliderSingleStepSub, SliderSingleStepAdd},
        {Qt::Key_PageUp, SliderPageStepAdd, SliderPageStepSub},
        {Qt::Key_PageDown, SliderPageStepSub, SliderPageStepAdd},
        {Qt::Key_Home, SliderToMinimum, SliderToMinimum},
        {Qt::Key_End, SliderToMaximum, SliderToMaximum},
    };
    SliderAction action = SliderNoAction;
    for (const auto& entry : kKeys)
        if (entry.key == event->key())
            action = orientation() == Qt::Horizontal ? entry.horizontal : entry.vertical;
    if (action == SliderNoAction || event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    triggerAction(action);
    event->accept();
}

void ScrollBar::wheelEvent(QWheelEvent* event)
{
    const int notches = WheelNotches(*event, wheelRest_);
    // Away from the user raises a horizontal bar and scrolls a vertical one
    // back towards its top, one small step a notch.
    const bool horizontal = orientation() == Qt::Horizontal;
    for (int k = 0; k < std::abs(notches); ++k)
        triggerAction((notches > 0) == horizontal ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}

CheckBox::CheckBox(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                   const QColor& text, const QColor& background)
    : QCheckBox(caption, parent), background_(background), text_(text)
{
    setGeometry(geometry);
    setFont(font);
    setAccessibleName(caption.trimmed());
}

void CheckBox::SetValue(int value)
{
    const QSignalBlocker blocker(this);
    setChecked(value != 0);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor ink = CurrentLook().Colour(text_, PartOf(this));
    p.fillRect(rect(), CurrentLook().Colour(background_, PartOf(this)));
    p.setFont(font());
    p.setPen(ink);
    // The caption follows the 17-pixel light that covers the check square.
    const QRect captionRect = rect().adjusted(static_cast<int>(std::lround(17 * scale_)), 0, 0, 0);
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        const QRect used = p.fontMetrics().boundingRect(captionRect, Qt::AlignLeft | Qt::AlignVCenter, text());
        QPen pen(ink, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(used.adjusted(2, 0, 1, -1));
    }
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CheckBox::SetDisplayScale(double factor)
{
    scale_ = factor;
    update();
}

Light::Light(QWidget* parent, const QRect& geometry) : QWidget(parent)
{
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Light::SetColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void Light::SetDisplayScale(double factor)
{
    if (scale_ == 1.0)
        designSize_ = size();
    scale_ = factor;
    update();
}

void Light::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Look& look = CurrentLook();
    p.fillRect(rect(), look.Colour(colour_, part_));
    if (scale_ != 1.0) {
        // The rim of the design size, each of its lines drawn anew in whole
        // device pixels.
        p.scale(scale_, scale_);
        ListPainter out(p);
        const double w = designSize_.width();
        const double h = designSize_.height();
        auto line = [](double x1, double y1, double x2, double y2) {
            return QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
        };
        QLineF dark[] = {line(0, 0, w - 1, 0), line(0, 1, w - 2, 1), line(0, 0, 0, h - 1), line(1, 0, 1, h - 2)};
        QLineF light[] = {line(1, h - 1, w - 1, h - 1), line(2, h - 2, w - 1, h - 2), line(w - 1, 1, w - 1, h - 1),
                          line(w - 2, 2, w - 2, h - 1)};
        out.Lines(dark, 4, look.Colour(QColor(128, 128, 128), part_));
        out.Lines(light, 4, look.Colour(QColor(255, 255, 255), part_));
        return;
    }
    const int w = width();
    const int h = height();
    // The rim's rows and columns of pixels, filled as rectangles so that at
    // any device pixel ratio they cover the square's edges exactly.
    const QColor grey = look.Colour(QColor(128, 128, 128), part_);
    p.fillRect(QRect(0, 0, w, 1), grey);
    p.fillRect(QRect(0, 1, w - 1, 1), grey);
    p.fillRect(QRect(0, 0, 1, h), grey);
    p.fillRect(QRect(1, 0, 1, h - 1), grey);
    const QColor white = look.Colour(QColor(255, 255, 255), part_);
    p.fillRect(QRect(1, h - 1, w - 1, 1), white);
    p.fillRect(QRect(2, h - 2, w - 2, 1), white);
    p.fillRect(QRect(w - 1, 1, 1, h - 1), white);
    p.fillRect(QRect(w - 2, 2, 1, h - 2), white);
}

void Light::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void Light::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    pressed_ = false;
}

// Every drawing procedure shows the busy pointer from its first step to its
// last, so its lines are painted together when the outermost guard ends.
BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Surface::BeginLineBatch();
}

BusyPointer::~BusyPointer()
{
    Surface::EndLineBatch();
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
