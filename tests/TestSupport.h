#pragma once

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "ui/Surface.h"

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Records what a surface draws, in its user units.
class DrawRecorder : public ui::DrawObserver {
public:
    struct DrawnLine {
        QLineF requested;
        QLineF drawn;
        QColor colour;
    };
    struct DrawnCircle {
        QPointF centre;
        double radius;
        QColor colour;
        bool filled;
    };
    struct DrawnText {
        QPointF at;
        QString text;
        QColor colour;
        bool bold;
    };

    void Line(const QLineF& requested, const QLineF& drawn, const QColor& colour) override
    {
        lines.push_back({requested, drawn, colour});
    }
    void Circle(const QPointF& centre, double radius, const QColor& colour, bool filled) override
    {
        circles.push_back({centre, radius, colour, filled});
    }
    void Text(const QPointF& at, const QString& text, const QColor& colour, bool bold) override
    {
        texts.push_back({at, text, colour, bold});
    }
    void Cleared() override
    {
        ++clears;
        lines.clear();
        circles.clear();
        texts.clear();
    }
    void Reset()
    {
        Cleared();
        clears = 0;
    }
    std::vector<DrawnLine> LinesOf(const QColor& colour) const;

    std::vector<DrawnLine> lines;
    std::vector<DrawnCircle> circles;
    std::vector<DrawnText> texts;
    int clears = 0;
};

// A main window with a recorder on its plot area.
struct WindowFixture {
    WindowFixture();
    ~WindowFixture();
    std::unique_ptr<FunctionWindow> window;
    DrawRecorder plot;
    FunctionWindow& w() { return *window; }
};

// Choosing an entry through its menus as a user does: each menu on the way
// opens, then the entry is chosen.
void Choose(std::initializer_list<ui::MenuEntry*> path);

// The texts printed on a surface, in the order printed: what assistive
// technology reads as its description once the printing is done.
QString PrintedText(const ui::Surface* surface);

// Types the texts into slots 0, 1, ... and presses Replot.
void TypeAndReplot(FunctionWindow& w, const QStringList& texts);

// The names printed in the five name boxes, and the texts of the five boxes.
QStringList CoefficientNames(const FunctionWindow& w);
QStringList CoefficientTexts(const FunctionWindow& w);

// True when every line that reached the painter is finite and lies within the
// visible range at the given zoom, plus the one pixel of slack the surface
// clips to.
bool LinesDrawnWithinView(const DrawRecorder& recorder, double zoom);

// Runs a tool to its end (bounded); its standard output, or nothing when it
// is missing, fails or does not finish.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000);

// One run of the built program, as a shell saw it end.
struct ProgramRun {
    bool finished = false; // false when it did not end in time (it was killed)
    int status = -1;       // its exit code; -1 when it crashed or did not end
    QString out;
    QString err;
};

// The built program run to its end (bounded) in a folder (the test's own
// when none is given), as a shell with no desktop session runs it: no
// DISPLAY, no WAYLAND_DISPLAY, no XDG_RUNTIME_DIR and no Qt platform chosen.
ProgramRun RunProgram(const QStringList& arguments, const QString& folder = {}, int timeoutMs = 30000);
// The same, started through a wrapper that sets its conditions (a command
// such as prlimit with its options, ending in "--"); program, when given,
// is a copy of the program to start in place of the build's own.
ProgramRun RunProgramUnder(const QStringList& wrapper, const QStringList& arguments, const QString& folder = {},
                           int timeoutMs = 30000, const QString& program = {});

// Runs a tool to its end (bounded) while this program's event loop keeps
// running, so that the tool can talk to the windows and the clipboard this
// program owns; its standard output, or nothing when it cannot start, fails
// or does not finish (it is then killed).
std::optional<QByteArray> RunToolServingEvents(const QString& program, const QStringList& arguments,
                                               int timeoutMs = 10000);

class QProcess;

// A virtual X server of the test's own (Xvfb) on the first free display, for
// a test that drives a real X server. Made before the QApplication, it
// points DISPLAY at the server and chooses the xcb platform; where Xvfb is
// missing or does not start nothing is changed, and the test's own check of
// the platform skips. The server is stopped when this is destroyed.
class PrivateXServer {
public:
    explicit PrivateXServer(const QString& screen); // e.g. "1024x768x24"
    ~PrivateXServer();
    // Why a test cannot run on it here: no X server is in use (the platform
    // is not xcb), or the tool that drives it is missing; nothing when it can.
    static std::optional<QString> Unusable(const QString& tool);
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    std::unique_ptr<QProcess> server_;
};

// A window manager (openbox) on the private X server, for what a desktop
// does to windows: frames, full screen, the area its panels leave. Made
// after the server and before the QApplication; it is ready once the X
// server says a window manager is running. Nothing is started where openbox
// is missing or there is no private server; Running() says which.
class PrivateWindowManager {
public:
    PrivateWindowManager();
    ~PrivateWindowManager();
    bool Running() const { return running_; }
    PrivateWindowManager(const PrivateWindowManager&) = delete;
    PrivateWindowManager& operator=(const PrivateWindowManager&) = delete;

private:
    std::unique_ptr<QProcess> manager_;
    bool running_ = false;
};

// A session bus and an accessibility bus of the test's own, as a desktop
// with a screen reader has them. Made after the private X server and before
// the QApplication, it points the toolkit at them and turns its
// accessibility on, so that the window tells a screen reader what changes
// (QAccessible::isActive()). Where the buses' programs are missing or do not
// start nothing is changed; Unusable() then says why. Stopped when this is
// destroyed.
class PrivateAccessibilityBus {
public:
    PrivateAccessibilityBus();
    ~PrivateAccessibilityBus();
    static std::optional<QString> Unusable();
    PrivateAccessibilityBus(const PrivateAccessibilityBus&) = delete;
    PrivateAccessibilityBus& operator=(const PrivateAccessibilityBus&) = delete;

private:
    QTemporaryDir runtime_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> launcher_;
};

// What the window tells a screen reader while this lives: every event, in
// order, as the toolkit hands it on to the screen reader's side (after the
// program's own holds and filters), and then handed on.
class ScreenReaderEvents {
public:
    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
        // For a change of selection: its ends (equal when nothing is
        // selected).
        int start = -1;
        int end = -1;
        // For a message shown (a notification): what it says.
        QString said;
    };
    ScreenReaderEvents();
    ~ScreenReaderEvents();
    std::vector<Event> events;
    // How many of a type one object was sent.
    int Count(const QObject* object, QAccessible::Event type) const;
    // The messages shown, in order.
    QStringList Said() const;
    ScreenReaderEvents(const ScreenReaderEvents&) = delete;
    ScreenReaderEvents& operator=(const ScreenReaderEvents&) = delete;
};

// A test's main on a private X server where one can be started, else on the
// platform the environment chose.
template <class Test>
int ExecOnPrivateXServer(int argc, char* argv[], const QString& screen)
{
    PrivateXServer server(screen);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// A test's main with settings of its own, never the user's: in a folder
// of its own, under the test's organisation and the given application name.
template <class Test>
int ExecWithOwnSettings(int argc, char* argv[], const QString& name)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuillmarkTest"));
    QApplication::setApplicationName(name);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

class QAction;

// Shows the window and waits until it is exposed and active.
void ShowAndActivate(QWidget& window);

// Chooses an entry of the menu bar as a user does with the pointer: a click
// on the menu bar opens the menu as a popup, a click on a submenu's entry
// opens it, a click on the entry chooses it. False when a caption on the way
// is missing, disabled, or its menu does not open.
bool ClickMenuPath(FunctionWindow& w, const QStringList& captions);
// The same up to the last caption, which may name a submenu: it is left open
// (CloseMenus closes what is open).
bool OpenMenuPath(FunctionWindow& w, const QStringList& captions);
void CloseMenus();

// The action of a menu-bar path of captions, or nullptr.
QAction* MenuAction(FunctionWindow& w, const QStringList& captions);

// Standard error of the calls made by work, as text.
QString StandardError(const std::function<void()>& work);
