/*
 * Keeps one design laid out at 100% and shows it at other sizes, together with the menus, side
 * pane and dialogs around it. The Window decides on a factor or a state, scales its menu fonts
 * itself and sizes the frame; the Form inside then scales its controls, either from the factor
 * asked for or, once it follows its frame, from the size its resize event brings. Geometry and
 * fonts are computed from recorded 100% values and not from the last result, so rounding does not
 * add up. The window starts with a layout of fixed size, which has to be released before the frame
 * can be resized or fill the screen.
 */
#include "ui/Window.h"

#include "ui/Access.h"
#include "ui/Controls.h"
#include "ui/DisplayList.h"
#include "ui/LineFill.h"
#include "ui/Look.h"
#include "ui/Surface.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ui {

// An entry with a menu reports when that menu is about to open, one without when its action is
// triggered. The owner is the QObject parent and so deletes the entry with itself.
MenuEntry::MenuEntry(QObject* owner, QMenu* menu, QAction* action) : QObject(owner), menu_(menu), action_(action)
{
    if (menu_)
        connect(menu_, &QMenu::aboutToShow, this, &MenuEntry::Report);
    else
        connect(action_, &QAction::triggered, this, &MenuEntry::Report);
}

// The single handler runs for both kinds of entry, before the further handlers, which run for a
// menu only.
void MenuEntry::Report()
{
    if (handler_)
        handler_();
    if (menu_)
        for (const auto& handler : openHandlers_)
            handler();
}

MenuEntry* MenuEntry::AddSubmenu(const QString& caption)
{
    QMenu* submenu = menu_->addMenu(caption);
    // The new entry gets this entry's parent and not the entry itself, so entries at every depth
    // are children of one owner. OnMenuChoice relies on this when it searches the window's
    // children.
    return new MenuEntry(parent(), submenu, submenu->menuAction());
}

MenuEntry* MenuEntry::AddItem(const QString& caption, const QList<QKeySequence>& shortcuts)
{
    QAction* action = menu_->addAction(caption);
    if (!shortcuts.isEmpty()) {
        action->setShortcuts(shortcuts);
        // The shortcut works from whichever window of the program is active, not just from the one
        // that holds the menu.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return new MenuEntry(parent(), nullptr, action);
}

MenuEntry* MenuEntry::InsertItem(const QString& caption, int position)
{
    auto* action = new QAction(caption, menu_);
    // Past the end, value() gives null and insertAction then appends: in a menu of 3 actions,
    // position 3 puts the item last. Separators are actions too and count as positions.
    menu_->insertAction(menu_->actions().value(position, nullptr), action);
    return new MenuEntry(parent(), nullptr, action);
}

void MenuEntry::RemoveItem(MenuEntry* item)
{
    menu_->removeAction(item->action_);
    // Both deletions wait for the event loop, so an item can be removed from within its own
    // handler while its action is still emitting. The caller's pointer must not be used after
    // that.
    item->action_->deleteLater();
    item->deleteLater();
}

void MenuEntry::AddSeparator()
{
    menu_->addSeparator();
}

void MenuEntry::Click()
{
    // Emitting the signal runs the open handlers without putting the menu on the screen. The other
    // branch goes through the action, so a disabled item does nothing and a checkable one toggles.
    if (menu_)
        emit menu_->aboutToShow();
    else
        action_->trigger();
}

QString MenuEntry::Caption() const
{
    return action_->text();
}
void MenuEntry::SetEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

void MenuEntry::SetChecked(bool checked)
{
    // An action that is not checkable never reads as checked, so this comes first. Setting the
    // mark emits toggled and not triggered, and so does not run the entry's handler.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

bool MenuEntry::Checked() const
{
    return action_->isChecked();
}

// Rounds the edges and takes the size as their difference, so that rectangles that touch in the
// design still touch. At 1.5, left 1 with width 1 becomes 2 with width 1, and its neighbour at 2
// with width 1 becomes 3 with width 2. Neither side goes below one pixel.
QRect ScaledRect(const QRect& design, double factor)
{
    auto at = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    const int left = at(design.left());
    const int top = at(design.top());
    return QRect(left, top, std::max(1, at(design.left() + design.width()) - left),
                 std::max(1, at(design.top() + design.height()) - top));
}

// Scales whichever size the font was given in, as pixelSize() is -1 for a font set in points.
// Pixel sizes are rounded and stay at least 1; a font with neither size comes back unchanged.
QFont ScaledFont(const QFont& design, double factor)
{
    QFont font = design;
    if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(design.pixelSize() * factor))));
    else if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * factor);
    return font;
}

Form::Form(QWidget* parent, const QColor& background, const QSize& size)
    : QWidget(parent), background_(background), designSize_(size)
{
    setFixedSize(size);
    // Qt no longer clears the form before painting, so paintEvent has to cover the whole rectangle
    // each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccessibility();
}

// The lines run through the outermost pixels inside the rectangle: at left 0 and width 10 the
// right one is at 9. Strokes are kept in design pixels and scaled only when painted.
void Form::AddOutline(const QRect& rect, const QColor& colour)
{
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.left() + rect.width() - 1;
    const int b = rect.top() + rect.height() - 1;
    strokes_.push_back({QLine(l, t, r, t), colour});
    strokes_.push_back({QLine(r, t, r, b), colour});
    strokes_.push_back({QLine(r, b, l, b), colour});
    strokes_.push_back({QLine(l, b, l, t), colour});
    update();
}

// The frame lies one pixel outside the control: around x 10 with width 20 its lines are at 9 and
// 30. The white lines are added last, so they win the two corners they share with the black ones.
void Form::AddSunkenFrame(const QRect& control)
{
    const int l = control.left() - 1;
    const int t = control.top() - 1;
    const int r = control.left() + control.width();
    const int b = control.top() + control.height();
    strokes_.push_back({QLine(l, t, r, t), Qt::black});
    strokes_.push_back({QLine(l, t, l, b), Qt::black});
    strokes_.push_back({QLine(l, b, r, b), Qt::white});
    strokes_.push_back({QLine(r, t, r, b), Qt::white});
    update();
}

QSize Form::ScaledSize(double factor) const
{
    return QSize(static_cast<int>(std::lround(designSize_.width() * factor)),
                 static_cast<int>(std::lround(designSize_.height() * factor)));
}

// The hint follows the factor last asked for and not the one in use, so a resize by hand does not
// change what the layout is told.
QSize Form::sizeHint() const
{
    return ScaledSize(asked_);
}

// Sets the factor at once. A form that follows its frame only announces its new hint and leaves
// the resizing to the window; otherwise it fixes its own size.
void Form::ShowAtScale(double factor)
{
    asked_ = factor;
    ApplyScale(factor, QPoint());
    if (follows_)
        updateGeometry();
    else
        setFixedSize(ScaledSize(factor));
}

// From here on the size decides the scale instead of the reverse. The bounds set by setFixedSize
// have to be opened up, down to half the design size, or the layout could not resize the form.
void Form::FollowSize()
{
    if (follows_)
        return;
    follows_ = true;
    setMinimumSize(ScaledSize(0.5));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!follows_)
        return;
    // At exactly the size asked for, the factor asked for is used, since dividing rounded sizes
    // would miss it: 333 pixels at 1.25 give 416, and 416 / 333 is about 1.249. At other sizes the
    // smaller ratio wins and the rest becomes margin: a design of 800 x 600 in 1920 x 1080 gets
    // 1.8 and starts at x 240.
    double factor = asked_;
    if (size() != ScaledSize(asked_))
        factor =
            std::max(0.1, std::min(double(width()) / designSize_.width(), double(height()) / designSize_.height()));
    const QSize used = ScaledSize(factor);
    ApplyScale(factor, QPoint((width() - used.width()) / 2, (height() - used.height()) / 2));
}

void Form::ApplyScale(double factor, QPoint origin)
{
    // While nothing is recorded the call goes on even if nothing changes, so the first one at 100%
    // still takes the designs. Later, new controls are picked up only when the factor or origin
    // changes.
    if (factor == scale_ && origin == origin_ && !designs_.empty())
        return;
    // Every control's own geometry and font at 100%, taken the first time it
    // is shown at another size (a control made later is taken as placed in
    // design pixels).
    for (QWidget* widget : findChildren<QWidget*>()) {
        // Child windows are placed in screen coordinates and are left out. Controls already
        // recorded are skipped too, as their present geometry may be a scaled one.
        if (widget->isWindow() ||
            std::any_of(designs_.begin(), designs_.end(), [widget](const Design& d) { return d.widget == widget; }))
            continue;
        designs_.push_back({widget, widget->geometry(), widget->font()});
    }
    const bool changed = factor != scale_;
    scale_ = factor;
    origin_ = origin;
    for (const Design& design : designs_) {
        QWidget* widget = design.widget;
        if (!widget)
            continue;
        // Geometry is relative to the parent, so only direct children are moved by the origin;
        // controls nested deeper move with their parents.
        QRect geometry = ScaledRect(design.geometry, factor);
        if (widget->parentWidget() == this)
            geometry.translate(origin);
        // A surface and a light learn the factor before their new size, so
        // that they draw what they show again instead of starting afresh.
        if (auto* surface = qobject_cast<Surface*>(widget)) {
            surface->SetDisplayScale(factor);
            surface->setGeometry(geometry);
            continue;
        }
        if (auto* light = qobject_cast<Light*>(widget)) {
            light->SetDisplayScale(factor);
            light->setGeometry(geometry);
            continue;
        }
        if (auto* check = qobject_cast<CheckBox*>(widget))
            check->SetDisplayScale(factor);
        if (auto* bar = qobject_cast<ScrollBar*>(widget); bar && changed)
            bar->SetDisplayScale(factor);
        widget->setFont(ScaledFont(design.font, factor));
        auto* label = qobject_cast<Label*>(widget);
        if (label && label->AutoSize()) {
            // It follows its caption in the new font from its new corner.
            label->adjustSize();
            label->move(geometry.topLeft());
            label->SetDisplayScale(factor);
            continue;
        }
        widget->setGeometry(geometry);
    }
    update();
    // Sent after every control has its new place, and not when only the margins moved.
    if (changed)
        emit ContentScaleChanged(factor);
}

void Form::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Look& look = CurrentLook();
    // Fills the margins around centred content as well, which nothing else paints.
    p.fillRect(rect(), look.Colour(background_, 0));
    if (scale_ != 1.0 || !origin_.isNull()) {
        // Each outline drawn anew at the content's size, in whole device
        // pixels, as the surfaces draw theirs.
        p.translate(origin_);
        p.scale(scale_, scale_);
        ListPainter out(p);
        for (const Stroke& stroke : strokes_) {
            // The half puts the line in the middle of its design pixel: x 3 becomes 3.5, which at
            // factor 2 lands on 7, the middle of the span from 6 to 8.
            QLineF line = QLineF(stroke.line).translated(0.5, 0.5);
            out.Lines(&line, 1, look.Colour(stroke.colour, 0));
        }
        return;
    }
    // The outlines are horizontal and vertical: filled where the screen is not
    // scaled, with the same pixels as the stroker's.
    QColor pen;
    for (const Stroke& stroke : strokes_) {
        const QColor colour = look.Colour(stroke.colour, 0);
        QRectF cover;
        if (LineFill(p, colour).Cover(QLineF(stroke.line), cover)) {
            p.fillRect(cover, colour);
            continue;
        }
        // The pen colour starts out invalid and so differs from any real one, which makes the
        // first line drawn this way set the pen. Filled lines leave it as it was.
        if (colour != pen) {
            p.setPen(LineFill::OnePixelPen(p, colour));
            pen = colour;
        }
        p.drawLine(stroke.line);
    }
}

Window::Window(const QColor& background, const QSize& clientSize)
{
    client_ = new Form(this, background, clientSize);
    setCentralWidget(client_);
    SetWindowColour(this, background);
}

MenuEntry* Window::AddMenu(const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    return new MenuEntry(this, menu, menu->menuAction());
}

// The menu bar reports actions from its submenus too, so one connection serves them all. Entries
// that stand for a menu are passed over. The search stops at the first match, so the list is not
// read again after a handler that may change the menus.
void Window::OnMenuChoice(std::function<void(MenuEntry*)> handler)
{
    connect(menuBar(), &QMenuBar::triggered, this, [this, handler](QAction* action) {
        for (MenuEntry* entry : findChildren<MenuEntry*>())
            if (entry->Action() == action && !entry->Menu()) {
                handler(entry);
                return;
            }
    });
}

// Closing this window ends the program: the other visible windows are closed first, and leaving
// this one out keeps it from closing itself again.
void Window::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    QApplication::quit();
}

// Releases the fixed layout that PlaceAt sets, without which neither a new scale nor full screen
// could change the window's size. Repeated calls change nothing.
void Window::FollowFrame()
{
    if (layout() && layout()->sizeConstraint() != QLayout::SetDefaultConstraint) {
        // The fixed size the constraint gave the window goes with it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    client_->FollowSize();
}

void Window::ScaleMenus(double factor)
{
    // The font is kept before its first scaling, and each factor starts from it: 13 pixels become
    // 16 at 1.25 and are 13 again at 1. The menus are set one by one because they are windows of
    // their own and do not inherit the bar's font.
    if (!menuFontKept_) {
        menuFont_ = menuBar()->font();
        menuFontKept_ = true;
    }
    menuFactor_ = factor;
    const QFont font = ScaledFont(menuFont_, factor);
    menuBar()->setFont(font);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(font);
}

// The menus and the form are scaled before the size hint is read, because both are part of it, and
// the layout is invalidated so that it does not answer with the old one. Full screen or maximised
// state is left first.
void Window::SetDisplayScale(double factor)
{
    FollowFrame();
    if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
        setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    ScaleMenus(factor);
    client_->ShowAtScale(factor);
    if (layout())
        layout()->invalidate();
    resize(sizeHint());
}

void Window::ShowFullScreen()
{
    FollowFrame();
    // Taken only on the way in, so a second call in full screen does not overwrite the normal size
    // and place with those of the screen.
    if (!(windowState() & Qt::WindowFullScreen)) {
        // The pane comes back with its own width.
        normalSize_ = size() - QSize(SidePaneWidth(), 0);
        normalMenuFactor_ = menuFactor_;
        if (isVisible())
            normalFrameAt_ = frameGeometry().topLeft();
    }
    if (const QScreen* on = screen()) {
        // The menu bar grows with the content; the form then fits what is left.
        ScaleMenus(1.0);
        // The bar is measured at 100% and counted into the design's height. With 1920 x 1080, a
        // design of 800 x 600 and a bar of 20, the factor is the smaller of 2.4 and 1080 / 620,
        // about 1.74. Menus do not shrink below 100% here.
        const QSize area = on->geometry().size();
        const QSize design = client_->DesignSize();
        const double menu = menuBar()->sizeHint().height();
        ScaleMenus(std::max(
            1.0, std::min(double(area.width()) / design.width(), double(area.height()) / (design.height() + menu))));
    }
    // The maximised state is dropped as well, so that LeaveFullScreen, which clears only the full
    // screen flag, ends at the normal size.
    setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

void Window::LeaveFullScreen()
{
    if (!(windowState() & Qt::WindowFullScreen))
        return;
    // The form needs no call of its own, since its resize event finds the factor again. The pane's
    // present width is added to the saved size, so a pane opened or closed in full screen is
    // accounted for.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    ScaleMenus(normalMenuFactor_);
    if (normalSize_.isValid())
        resize(normalSize_ + QSize(SidePaneWidth(), 0));
    // Where the frame was, and not the client area where full screen had it:
    // a window that started in full screen has its frame's place from the
    // start-up.
    if (QWindow* handle = windowHandle(); handle && normalFrameAt_)
        handle->setFramePosition(*normalFrameAt_);
}

MenuEntry* Window::AddShortcut(const QList<QKeySequence>& shortcuts)
{
    auto* action = new QAction(this);
    action->setShortcuts(shortcuts);
    // The action is in no menu and belongs to the window, so unlike a menu item's shortcut it
    // works only while this window is active.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return new MenuEntry(this, nullptr, action);
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        emit StateChanged();
}

double Window::DisplayScale() const
{
    return client_->ContentScale();
}

bool Window::FitsScreen(double factor, int besideWidth)
{
    const QScreen* on = screen();
    if (!on)
        return true;
    const QRect area = on->availableGeometry();
    // The frame the window manager adds, as it was last seen out of full
    // screen (where there is none).
    if (isVisible() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        frameExtra_ = frameGeometry().size() - geometry().size();
    // The menu bar's height at 100%, once: it grows with its font.
    if (menuHeight_ <= 0) {
        const QFont shown = menuBar()->font();
        const double factorShown = menuFactor_;
        ScaleMenus(1.0);
        menuHeight_ = menuBar()->sizeHint().height();
        // Measuring changed the fonts and the factor, so both are put back; ShowFullScreen saves
        // that factor for the way back.
        menuBar()->setFont(shown);
        for (QMenu* menu : menuBar()->findChildren<QMenu*>())
            menu->setFont(shown);
        menuFactor_ = factorShown;
    }
    const QSize content = client_->ScaledSize(factor);
    const int beside =
        besideWidth > 0 ? besideWidth + style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this) : 0;
    const int width = content.width() + frameExtra_.width() + beside;
    const int height = content.height() + static_cast<int>(std::ceil(menuHeight_ * factor)) + frameExtra_.height();
    return width <= area.width() && height <= area.height();
}

bool Window::SizedByHand() const
{
    return !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) && layout() &&
           layout()->sizeConstraint() != QLayout::SetFixedSize;
}

int Window::SidePaneWidth() const
{
    // isHidden() tells whether the pane itself was hidden, so an open pane counts even while the
    // whole window is not shown.
    return side_ && !side_->isHidden() ? sidePaneWidth_ : 0;
}

QWidget* Window::SidePane() const
{
    return side_ && !side_->isHidden() ? side_->widget() : nullptr;
}

void Window::ShowSidePane(QWidget* pane, int width)
{
    if (!side_) {
        side_ = new QDockWidget(this);
        side_->setObjectName(QStringLiteral("sidePane"));
        side_->setFeatures(QDockWidget::DockWidgetClosable);
        side_->setAllowedAreas(Qt::RightDockWidgetArea);
        side_->installEventFilter(this);
        // Hidden before it is docked, so that the width ChangeSidePane measures first does not
        // include it yet.
        side_->hide();
        addDockWidget(Qt::RightDockWidgetArea, side_);
    }
    ChangeSidePane([&] {
        if (side_->widget() != pane)
            side_->setWidget(pane);
        side_->setWindowTitle(pane->windowTitle());
        side_->setFixedWidth(width);
        pane->show();
        side_->show();
    });
}

void Window::HideSidePane()
{
    if (side_ && !side_->isHidden())
        ChangeSidePane([this] { side_->hide(); });
}

void Window::ChangeSidePane(const std::function<void()>& change)
{
    // What the pane adds is what it adds to the window's size hint, the
    // client area's own hint the same before and after.
    layout()->invalidate();
    const int before = sizeHint().width();
    const int startWidth = width();
    const QRect frame = frameGeometry();
    change();
    layout()->invalidate();
    const int grow = sizeHint().width() - before;
    // Growth is counted from the state before: a pane that takes the hint from 800 to 1006 adds
    // 206, and one 50 wider in its place adds 50 more.
    sidePaneWidth_ = side_->isHidden() ? 0 : sidePaneWidth_ + grow;
    // The minimum size first, which may have widened the window already.
    // A fixed layout sizes the window itself; in full screen and maximised
    // the content fits what is left.
    layout()->activate();
    if (grow == 0 || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    // Counts from the width before the change, so that any widening the layout has already done is
    // not added twice.
    if (SizedByHand())
        resize(startWidth + grow, height());
    if (side_->isHidden() && movedForPane_ > 0) {
        // Back where it was before the pane moved it.
        move(pos() + QPoint(movedForPane_, 0));
        movedForPane_ = 0;
    }
    if (const QScreen* on = screen(); on && grow > 0) {
        // Where the screen ends, the window moves left.
        const QRect area = on->availableGeometry();
        // How far the grown frame would pass the right edge; negative if it fits. With a screen
        // from 0 to 1920, a frame at 900 that is 900 wide and grows by 206 moves left by 86. The
        // move stops at the left edge, and its sum is kept for the way back.
        const int over = frame.left() + frame.width() + grow - (area.left() + area.width());
        const int by = std::min(over, std::max(0, frame.left() - area.left()));
        if (by > 0) {
            move(pos() - QPoint(by, 0));
            movedForPane_ += by;
        }
    }
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // The pane's close button hides it the way HideSidePane does.
    if (watched == side_ && event->type() == QEvent::Close) {
        // The dock must not close by itself, as the window would then keep the pane's width and
        // its shifted place.
        event->ignore();
        HideSidePane();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Tries the factors from the largest down and settles for the smallest if none fits. An empty list
// gives 1; without a screen the first factor as listed is taken, before any sorting.
double Window::LargestFittingScale(const std::vector<double>& factors)
{
    if (!screen() || factors.empty())
        return factors.empty() ? 1.0 : factors.front();
    std::vector<double> sorted = factors;
    std::sort(sorted.begin(), sorted.end());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (FitsScreen(*it))
            return *it;
    return sorted.front();
}

// While it lives, the form stands at 100% in its design size, so controls can be placed in design
// pixels. Following is switched off first, or the resize would make the form choose a factor of
// its own. The form has to outlive the scope.
DesignScope::DesignScope(Form& form)
    : form_(form), scale_(form.scale_), origin_(form.origin_), size_(form.size()), minimum_(form.minimumSize()),
      maximum_(form.maximumSize()), follows_(form.follows_)
{
    active_ = scale_ != 1.0 || !origin_.isNull() || size_ != form.designSize_;
    if (!active_)
        return;
    form.follows_ = false;
    form.setMinimumSize(form.designSize_);
    form.setMaximumSize(form.designSize_);
    form.resize(form.designSize_);
    form.ApplyScale(1.0, QPoint());
}

DesignScope::~DesignScope()
{
    if (!active_)
        return;
    form_.setMinimumSize(minimum_);
    form_.setMaximumSize(maximum_);
    form_.resize(size_);
    form_.ApplyScale(scale_, origin_);
    // Restored last, so that the resize above does not refit the content before the saved scale
    // and origin are back.
    form_.follows_ = follows_;
}

void Window::PlaceAt(int left, int top)
{
    // The layout is fixed in pixels, so the window does not resize.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The place is the frame's, from the corner of the area the desktop
    // leaves to windows. A window manager is told so only when the window
    // has been given a size before it is first shown; otherwise the client
    // area lands there and the title bar above the screen.
    const QPoint corner = screen() ? screen()->availableGeometry().topLeft() : QPoint();
    move(corner + QPoint(left, top));
    resize(sizeHint());
    // Kept for a window that goes to full screen before it is first shown, when ShowFullScreen has
    // no frame to read a place from.
    normalFrameAt_ = corner + QPoint(left, top);
}

SecondaryWindow::SecondaryWindow(QWidget* owner, const QString& caption, const QRect& outer, const QColor& background)
    : QDialog(owner)
{
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    // This window does not count when Qt decides whether the last one has been closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    SetWindowColour(this, background);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    layout->addWidget(client_, 1);
    setFixedSize(outer.size());
    move(outer.topLeft());
}

MenuEntry* SecondaryWindow::AddMenuItem(const QString& caption)
{
    QAction* action = menuBar_->addAction(caption);
    return new MenuEntry(this, nullptr, action);
}

void SecondaryWindow::ShowAtScale(double factor)
{
    // The design is recorded once, at the first factor other than 1, when everything still has its
    // 100% geometry. Controls added after that are not scaled.
    if (!designKept_) {
        if (factor == 1.0)
            return;
        designKept_ = true;
        designOuter_ = size();
        designMenuFont_ = menuBar_->font();
        for (QWidget* widget : client_->findChildren<QWidget*>())
            designs_.push_back({widget, widget->geometry(), widget->font()});
    }
    menuBar_->setFont(ScaledFont(designMenuFont_, factor));
    for (const Design& design : designs_) {
        if (!design.widget)
            continue;
        design.widget->setFont(ScaledFont(design.font, factor));
        design.widget->setGeometry(ScaledRect(design.geometry, factor));
    }
    setFixedSize(ScaledRect(QRect(QPoint(), designOuter_), factor).size());
}

// Returns at once, unlike exec(); the modality set in the constructor is what blocks the other
// windows.
void SecondaryWindow::ShowModal()
{
    show();
    raise();
    activateWindow();
}

// Closing a Window already closes the other visible ones and quits through its closeEvent; the
// last call also ends the program when there is no such window.
void EndProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QApplication::quit();
}

} // namespace ui
