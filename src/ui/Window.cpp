#include "ui/Window.h"

#include "ui/LineFill.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

MenuEntry::MenuEntry(QObject* owner, QMenu* menu, QAction* action) : QObject(owner), menu_(menu), action_(action)
{
    if (menu_)
        connect(menu_, &QMenu::aboutToShow, this, &MenuEntry::Report);
    else
        connect(action_, &QAction::triggered, this, &MenuEntry::Report);
}

void MenuEntry::Report()
{
    if (handler_)
        handler_();
}

MenuEntry* MenuEntry::AddSubmenu(const QString& caption)
{
    QMenu* submenu = menu_->addMenu(caption);
    return new MenuEntry(parent(), submenu, submenu->menuAction());
}

MenuEntry* MenuEntry::AddItem(const QString& caption, const QList<QKeySequence>& shortcuts)
{
    QAction* action = menu_->addAction(caption);
    if (!shortcuts.isEmpty()) {
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return new MenuEntry(parent(), nullptr, action);
}

void MenuEntry::AddSeparator() { menu_->addSeparator(); }

void MenuEntry::Click()
{
    if (menu_)
        emit menu_->aboutToShow();
    else
        action_->trigger();
}

QString MenuEntry::Caption() const { return action_->text(); }

Form::Form(QWidget* parent, const QColor& background, const QSize& size) : QWidget(parent), background_(background)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

void Form::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), background_);
    // The outlines are horizontal and vertical: filled where the screen is not
    // scaled, with the same pixels as the stroker's.
    QColor pen;
    for (const Stroke& stroke : strokes_) {
        QRectF cover;
        if (LineFill(p, stroke.colour).Cover(QLineF(stroke.line), cover)) {
            p.fillRect(cover, stroke.colour);
            continue;
        }
        if (stroke.colour != pen) {
            p.setPen(LineFill::OnePixelPen(p, stroke.colour));
            pen = stroke.colour;
        }
        p.drawLine(stroke.line);
    }
}

Window::Window(const QColor& background, const QSize& clientSize)
{
    client_ = new Form(this, background, clientSize);
    setCentralWidget(client_);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
}

MenuEntry* Window::AddMenu(const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    return new MenuEntry(this, menu, menu->menuAction());
}

void Window::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    QApplication::quit();
}

void Window::PlaceAt(int left, int top)
{
    // The layout is fixed in pixels, so the window does not resize.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(left, top);
}

SecondaryWindow::SecondaryWindow(QWidget* owner, const QString& caption, const QRect& outer,
                                 const QColor& background)
    : QDialog(owner)
{
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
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

void SecondaryWindow::ShowModal()
{
    show();
    raise();
    activateWindow();
}

void EndProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QApplication::quit();
}

} // namespace ui
