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
    QMenu* Menu() const { return menu_; }
    QAction* Action() const { return action_; }

private:
    void Report();

    QMenu* menu_;
    QAction* action_;
    std::function<void()> handler_;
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

    struct Stroke {
        QLine line;
        QColor colour;
    };
    // The outlines and frames, in the order they are drawn.
    const std::vector<Stroke>& Strokes() const { return strokes_; }
    QColor Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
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
