#pragma once

#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QRect>

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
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
    // A plain item at a position among this menu's entries (separators
    // count), and its removal for good: for entries that come and go.
    MenuEntry* InsertItem(const QString& caption, int position);
    void RemoveItem(MenuEntry* item);
    void AddSeparator();
    void OnClick(std::function<void()> handler) { handler_ = std::move(handler); }
    // What choosing the entry does: opening for a submenu, choosing for an item.
    void Click();
    QString Caption() const;
    void SetEnabled(bool enabled);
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
//
// Its layout is fixed in design pixels. It can show that layout larger or
// smaller (a display size): every control, font and outline at the factor,
// the content placed at an origin inside the form, the rest of the form in
// its colour. Each control is drawn anew at its new size, never scaled up
// as a picture.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(QWidget* parent, const QColor& background, const QSize& size);
    void AddOutline(const QRect& rect, const QColor& colour);
    // A one-pixel sunken frame just outside a control's rectangle.
    void AddSunkenFrame(const QRect& control);

    QSize DesignSize() const { return designSize_; }
    // Logical pixels per design pixel, and where the content's top-left is.
    double ContentScale() const { return scale_; }
    QPoint ContentOrigin() const { return origin_; }
    // The design size at a factor, in whole pixels.
    QSize ScaledSize(double factor) const;
    // Shows the content at a factor, at the top-left; the form asks for
    // exactly the size that needs.
    void ShowAtScale(double factor);
    // The factor last asked for, whatever the form's size shows now.
    double AskedScale() const { return asked_; }
    // From now on the form may take any size between half the design size
    // and any larger one, and fits its content to it: the largest factor at
    // which it fits, centred, unless the form has exactly the size asked for
    // by ShowAtScale.
    void FollowSize();
    QSize sizeHint() const override;

    struct Stroke {
        QLine line;
        QColor colour;
    };
    // The outlines and frames, in the order they are drawn.
    const std::vector<Stroke>& Strokes() const { return strokes_; }
    QColor Background() const { return background_; }

signals:
    void ContentScaleChanged(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A control's geometry and font at 100%.
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    void ApplyScale(double factor, QPoint origin);
    friend class DesignScope;

    std::vector<Stroke> strokes_;
    QColor background_;
    QSize designSize_;
    double scale_ = 1.0;
    double asked_ = 1.0;
    QPoint origin_;
    bool follows_ = false;
    std::vector<Design> designs_;
};

// A design rectangle at a factor, in whole pixels: its edges are rounded, so
// that neighbouring controls stay neighbours.
QRect ScaledRect(const QRect& design, double factor);
// A font at a factor of its size.
QFont ScaledFont(const QFont& design, double factor);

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

    // A display size: the client area and the menus at a factor of their
    // design size, the window exactly large enough for them (out of full
    // screen or maximised first). Also lets the frame be resized from then
    // on, the content following it.
    void SetDisplayScale(double factor);
    // The frame may be resized; the client area's content then takes the
    // largest size that fits, centred.
    void FollowFrame();
    // Full screen: the menus and the content at the largest size at which
    // they fit the screen, the content centred. SetDisplayScale leaves it.
    void ShowFullScreen();
    // Out of full screen, back to the size and menus it was entered from.
    void LeaveFullScreen();
    // The factor the content shows at.
    double DisplayScale() const;
    // A shortcut of the window's own, not in any menu.
    MenuEntry* AddShortcut(const QList<QKeySequence>& shortcuts);
    // The largest factor, from the ones given, at which the window fits the
    // available area of the screen it is on; the smallest when none fits.
    double LargestFittingScale(const std::vector<double>& factors);
    // Whether the window at a factor, frame and menu bar included, fits the
    // available area of the screen it is on, with a side pane that wide
    // beside it.
    bool FitsScreen(double factor, int besideWidth = 0);

    // A pane docked at the right of the client area, as tall as it, one at
    // a time. Out of full screen and maximised the window grows by its
    // width so that the client area keeps its size (moving left where the
    // screen ends), and shrinks back when it goes; in full screen the
    // content fits what it leaves. Its title bar's close button hides it.
    void ShowSidePane(QWidget* pane, int width);
    void HideSidePane();
    // The pane shown, or nullptr.
    QWidget* SidePane() const;
    // What the pane adds to the window's width (0 while none shows).
    int SidePaneWidth() const;

signals:
    // Full screen, maximised or normal, by any means.
    void StateChanged();

protected:
    // Closing the main window by any means ends the program, and takes any
    // secondary window with it.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScaleMenus(double factor);
    // Out of full screen, maximised and a fixed layout: the window's size
    // is its own to set.
    bool SizedByHand() const;
    // Shows, hides or resizes the side pane, the window following.
    void ChangeSidePane(const std::function<void()>& change);

    Form* client_;
    QFont menuFont_;
    bool menuFontKept_ = false;
    double menuFactor_ = 1.0;
    // What full screen was entered from.
    QSize normalSize_;
    double normalMenuFactor_ = 1.0;
    std::optional<QPoint> normalFrameAt_;
    QSize frameExtra_{0, 0};
    int menuHeight_ = 0;
    QDockWidget* side_ = nullptr;
    int sidePaneWidth_ = 0;
    // How far left the pane moved the window to keep it on the screen.
    int movedForPane_ = 0;
};

// While it lives, the window's content shows at its design size at the
// top-left of the client area, without being repainted on the screen: for
// printing as at 100% whatever the display size.
class DesignScope {
public:
    explicit DesignScope(Form& form);
    ~DesignScope();
    DesignScope(const DesignScope&) = delete;
    DesignScope& operator=(const DesignScope&) = delete;

private:
    Form& form_;
    double scale_;
    QPoint origin_;
    QSize size_;
    QSize minimum_;
    QSize maximum_;
    bool follows_;
    bool active_ = false;
};

// A small modal window with a menu bar of plain entries.
class SecondaryWindow : public QDialog {
    Q_OBJECT
public:
    SecondaryWindow(QWidget* owner, const QString& caption, const QRect& outer, const QColor& background);
    MenuEntry* AddMenuItem(const QString& caption);
    QWidget* Client() const { return client_; }
    void ShowModal();
    // Its outer size, menu bar and controls at a factor of their design,
    // as the main window's display size shows them; the place stays.
    void ShowAtScale(double factor);

private:
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
    };
    QMenuBar* menuBar_;
    QWidget* client_;
    QSize designOuter_;
    QFont designMenuFont_;
    std::vector<Design> designs_;
    bool designKept_ = false;
};

// Ends the program at once.
void EndProgram();

} // namespace ui
