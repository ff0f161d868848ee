#pragma once

#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QRect>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

// A menu entry: either one that opens a submenu (it reports a click when the
// submenu opens) or a plain item (it reports a click when chosen).
class MenuEntry : public QObject {
    Q_OBJECT
public:
    MenuEntry(QObject* owner, QMenu* menu, QAction* action);

    MenuEntry* AddSubmenu(const QString& caption);
    MenuEntry* AddItem(const QString& caption, const QList<QKeySequence>& shortcuts = {});
    void AddSeparator();
    void OnClick(std::function<void()> handler) { handler_ = std::move(handler); }
    // What choosing the entry does: opening for a submenu, choosing for an item.
    void Click();
    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // A plain item that shows a check mark while on.
    void SetChecked(bool checked);
    bool Checked() const;
    // Runs as well as the click handler when the submenu opens.
    void AlsoOnOpen(std::function<void()> handler) { openHandlers_.push_back(std::move(handler)); }
    QMenu* Menu() const { return menu_; }
    QAction* Action() const { return action_; }

private:
    void Report();

    QMenu* menu_;
    QAction* action_;
    std::function<void()> handler_;
    std::vector<std::function<void()>> openHandlers_;
};

// The window's client area: a plain surface in the window's colour that also
// draws fixed outlines (the etched and sunken frames around controls).
class Form : public QWidget {
    Q_OBJECT
public:
    Form(QWidget* parent, const QColor& background, const QSize& size);
    void AddOutline(const QRect& rect, const QColor& colour);
    // A one-pixel sunken frame just outside a control's rectangle.
    void AddSunkenFrame(const QRect& control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Stroke {
        QLine line;
        QColor colour;
    };
    std::vector<Stroke> strokes_;
    QColor background_;
};

// A top-level window with a menu bar over a fixed client area.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const QColor& background, const QSize& clientSize);
    Form* Client() const { return client_; }
    MenuEntry* AddMenu(const QString& caption);
    void PlaceAt(int left, int top);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    // Reports every entry chosen through the menu bar's menus (by pointer or
    // by keys inside an open menu; not a shortcut used without the menu).
    void OnMenuChoice(std::function<void(MenuEntry*)> handler);

protected:
    // Closing the main window by any means ends the program, and takes any
    // secondary window with it.
    void closeEvent(QCloseEvent* event) override;

private:
    Form* client_;
};

// A small modal window with a menu bar of plain entries.
class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    SecondaryWindow(QWidget* owner, const QString& caption, const QRect& outer, const QColor& background);
    MenuEntry* AddMenuItem(const QString& caption);
    QWidget* Client() const { return client_; }
    void ShowModal();

private:
    QMenuBar* menuBar_;
    QWidget* client_;
};

// Ends the program at once.
void EndProgram();

} // namespace ui
