#include "TestSupport.h"

#include "panel/CoefficientPanel.h"
#include "ui/Access.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <csignal>
#include <unistd.h>

std::vector<DrawRecorder::DrawnLine> DrawRecorder::LinesOf(const QColor& colour) const
{
    std::vector<DrawnLine> result;
    for (const DrawnLine& line : lines)
        if (line.colour == colour)
            result.push_back(line);
    return result;
}

WindowFixture::WindowFixture() : window(std::make_unique<FunctionWindow>())
{
    window->plotArea.picPlot->SetObserver(&plot);
}

WindowFixture::~WindowFixture()
{
    window->plotArea.picPlot->SetObserver(nullptr);
}

void Choose(std::initializer_list<ui::MenuEntry*> path)
{
    for (ui::MenuEntry* entry : path)
        entry->Click();
}

QString PrintedText(const ui::Surface* surface)
{
    return surface->PrintedRuns();
}

void TypeAndReplot(FunctionWindow& w, const QStringList& texts)
{
    for (int i = 0; i < texts.size() && i < FunctionWindow::kSlots; ++i)
        w.panel.txtCoeff[i]->setText(texts[i]);
    OnReplotRelease(w);
}

QStringList CoefficientNames(const FunctionWindow& w)
{
    QStringList names;
    for (const ui::Surface* box : w.panel.picCoeff)
        names << PrintedText(box);
    return names;
}

QStringList CoefficientTexts(const FunctionWindow& w)
{
    QStringList texts;
    for (const ui::TextBox* box : w.panel.txtCoeff)
        texts << box->text();
    return texts;
}

bool LinesDrawnWithinView(const DrawRecorder& recorder, double zoom)
{
    const double across = 181.0 * zoom;
    const double down = 121.0 * zoom;
    auto inside = [&](QPointF p) {
        return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) <= across && std::abs(p.y()) <= down;
    };
    for (const auto& line : recorder.lines)
        if (!inside(line.drawn.p1()) || !inside(line.drawn.p2()))
            return false;
    return true;
}

std::optional<QString> RunTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

ProgramRun RunProgram(const QStringList& arguments, const QString& folder, int timeoutMs)
{
    return RunProgramUnder({}, arguments, folder, timeoutMs);
}

ProgramRun RunProgramUnder(const QStringList& wrapper, const QStringList& arguments, const QString& folder,
                           int timeoutMs, const QString& program)
{
    const QString started = program.isEmpty() ? QStringLiteral(QUILLMARK_PROGRAM) : program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    if (wrapper.isEmpty())
        process.start(started, arguments);
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{started} + arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(1000);
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

std::optional<QByteArray> RunToolServingEvents(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForStarted(5000))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (tool.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished(1000);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

PrivateXServer::PrivateXServer(const QString& screen) : server_(std::make_unique<QProcess>())
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return;
    // -displayfd: the server picks the first free display and writes its
    // number once it accepts clients.
    server_->start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (server_->waitForStarted(5000) && server_->waitForReadyRead(10000)) {
        const QByteArray display = server_->readLine().trimmed();
        qputenv("DISPLAY", ":" + display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

PrivateXServer::~PrivateXServer()
{
    server_->terminate();
    server_->waitForFinished(5000);
}

PrivateWindowManager::PrivateWindowManager() : manager_(std::make_unique<QProcess>())
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        return;
    // Its settings are the system's defaults, whatever the user has.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    manager_->setProcessEnvironment(environment);
    manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager_->waitForStarted(5000))
        return;
    // Running once it has put its check window on the root.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && manager_->state() == QProcess::Running) {
        QProcess ask;
        ask.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (ask.waitForFinished(2000) && ask.readAllStandardOutput().contains("window id")) {
            running_ = true;
            return;
        }
        QThread::msleep(50);
    }
}

PrivateWindowManager::~PrivateWindowManager()
{
    manager_->terminate();
    manager_->waitForFinished(5000);
}

namespace {

// Its own process group, so that what it starts goes with it.
void OwnGroup(QProcess& process)
{
    process.setChildProcessModifier([] { ::setsid(); });
}

void StopGroup(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(-static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(5000)) {
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(2000);
    }
}

const char* const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

bool AccessibilityBusAnswers()
{
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"), {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                            "org.a11y.Bus.GetAddress"});
    return ask.waitForFinished(2000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0;
}

ScreenReaderEvents* recording = nullptr;
QAccessible::UpdateHandler recordingPrevious = nullptr;

void Record(QAccessibleEvent* event)
{
    ScreenReaderEvents::Event seen{event->object(), event->type()};
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        seen.start = selection->selectionStart();
        seen.end = selection->selectionEnd();
    }
    if (event->type() == QAccessible::ObjectShow)
        if (QAccessibleInterface* shown = event->accessibleInterface();
            shown && shown->role() == QAccessible::Notification)
            seen.said = shown->text(QAccessible::Name);
    if (recording)
        recording->events.push_back(seen);
    ui::PassOn(recordingPrevious, event);
}

} // namespace

PrivateAccessibilityBus::PrivateAccessibilityBus()
    : bus_(std::make_unique<QProcess>()), launcher_(std::make_unique<QProcess>())
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty() || !QFile::exists(kBusLauncher) ||
        !runtime_.isValid())
        return;
    OwnGroup(*bus_);
    bus_->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!bus_->waitForStarted(5000) || !bus_->waitForReadyRead(10000))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->readLine().trimmed());
    // The accessibility bus keeps its socket in the runtime folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    launcher_->setProcessEnvironment(environment);
    OwnGroup(*launcher_);
    launcher_->start(QLatin1String(kBusLauncher), {QStringLiteral("--launch-immediately")});
    if (!launcher_->waitForStarted(5000))
        return;
    QElapsedTimer clock;
    clock.start();
    while (!AccessibilityBusAnswers()) {
        if (clock.elapsed() > 10000 || launcher_->state() != QProcess::Running)
            return;
        QThread::msleep(50);
    }
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

PrivateAccessibilityBus::~PrivateAccessibilityBus()
{
    StopGroup(*launcher_);
    StopGroup(*bus_);
}

std::optional<QString> PrivateAccessibilityBus::Unusable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("no X server could be started here (Xvfb)");
    // The toolkit's screen-reader side connects as the event loop runs.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        return QStringLiteral("no accessibility bus could be started here (dbus-daemon, at-spi-bus-launcher)");
    return std::nullopt;
}

ScreenReaderEvents::ScreenReaderEvents()
{
    recording = this;
    recordingPrevious = QAccessible::installUpdateHandler(Record);
}

ScreenReaderEvents::~ScreenReaderEvents()
{
    QAccessible::installUpdateHandler(recordingPrevious);
    recordingPrevious = nullptr;
    recording = nullptr;
}

int ScreenReaderEvents::Count(const QObject* object, QAccessible::Event type) const
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& event) {
        return event.object == object && event.type == type;
    }));
}

QStringList ScreenReaderEvents::Said() const
{
    QStringList said;
    for (const Event& event : events)
        if (!event.said.isEmpty())
            said << event.said;
    return said;
}

std::optional<QString> PrivateXServer::Unusable(const QString& tool)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("no X server could be started here (Xvfb)");
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return tool + QStringLiteral(" is needed");
    return std::nullopt;
}

void ShowAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QAction* MenuAction(FunctionWindow& w, const QStringList& captions)
{
    QList<QAction*> actions = w.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : captions) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == caption)
                found = action;
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

void CloseMenus()
{
    while (QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
}

bool OpenMenuPath(FunctionWindow& w, const QStringList& captions)
{
    QMenuBar* bar = w.menuBar();
    QAction* top = MenuAction(w, {captions.first()});
    if (!top || !top->menu())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return false;
    for (int i = 1; i < captions.size(); ++i) {
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == captions[i] && a->isVisible())
                action = a;
        if (!action || !action->isEnabled()) {
            CloseMenus();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (action->menu()) {
            menu = action->menu();
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
                return false;
        }
    }
    return true;
}

bool ClickMenuPath(FunctionWindow& w, const QStringList& captions)
{
    if (!OpenMenuPath(w, captions))
        return false;
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000))
        return false;
    // The window is active again once its menu has closed, as a window
    // manager makes it; the offscreen platform leaves that to the program.
    QTest::qWait(1);
    w.activateWindow();
    return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 2000);
}

// Standard error of the calls made by work, as text.
QString StandardError(const std::function<void()>& work)
{
    std::fflush(stderr);
    const int saved = dup(2);
    QTemporaryFile file;
    if (!file.open())
        return {};
    dup2(file.handle(), 2);
    work();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}
