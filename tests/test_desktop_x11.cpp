// The window on a real desktop: a virtual X server of the test's own with a
// window manager (openbox) that frames the window, takes it to full screen
// and back, and keeps what its panels take off the screen. Real key presses
// through the XTEST extension (xdotool). Skips where any of these is missing.
#include "TestSupport.h"
#include "desktop/ProgramIdentity.h"
#include "display/DisplaySize.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const PrivateWindowManager* manager = nullptr;

bool Press(const QString& keys)
{
    return RunToolServingEvents(QStringLiteral("xdotool"), {"key", "--clearmodifiers", keys}).has_value();
}

// A panel along an edge of the screen, as a desktop's task bar is: the
// window manager leaves the rest of the screen to windows.
class Panel {
public:
    Panel(int left, int top)
    {
        if (left == 0 && top == 0)
            return;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        bar_.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        bar_.setGeometry(left > 0 ? QRect(0, 0, left, screen.height()) : QRect(0, 0, screen.width(), top));
        bar_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar_));
        const QString strut = QStringLiteral("%1, 0, %2, 0").arg(left).arg(top);
        QVERIFY(RunToolServingEvents(QStringLiteral("xprop"), {"-id", QString::number(bar_.winId()), "-f",
                                                               "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", strut})
                    .has_value());
    }

private:
    QWidget bar_;
};

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void Remember(int percent, bool fullScreen)
{
    QSettings store;
    store.setValue(QStringLiteral("display/sizePercent"), percent);
    store.setValue(QStringLiteral("display/fullScreen"), fullScreen);
    store.sync();
}

// The window as the program starts it.
void Start(FunctionWindow& w)
{
    display::Start(w, std::nullopt);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QSize ClientAt(int percent)
{
    return QSize(std::lround(621 * percent / 100.0), std::lround(414 * percent / 100.0));
}

} // namespace

class DesktopX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void frameAtTheCornerOfTheWorkArea_data();
    void frameAtTheCornerOfTheWorkArea();
    void leavesFullScreenAtTheRememberedSize_data();
    void leavesFullScreenAtTheRememberedSize();
    void sizesThatDoNotFitAreGreyed_data();
    void sizesThatDoNotFitAreGreyed();
    void rememberedSizeThatDoesNotFit_data();
    void rememberedSizeThatDoesNotFit();
    void programWindowCarriesItsIcon();
};

void DesktopX11Test::initTestCase()
{
    if (const std::optional<QString> why = PrivateXServer::Unusable(QStringLiteral("xdotool")))
        QSKIP(qPrintable(*why));
    if (!manager->Running())
        QSKIP("no window manager could be started here (openbox, xprop)");
}

void DesktopX11Test::init()
{
    // The last test's panel gone: the whole screen is the windows' again.
    QTRY_COMPARE(WorkArea(), QGuiApplication::primaryScreen()->geometry());
    QSettings store;
    store.clear();
    store.sync();
}

void DesktopX11Test::frameAtTheCornerOfTheWorkArea_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("the whole screen") << 0 << 0;
    QTest::newRow("a panel at the top") << 0 << 48;
    QTest::newRow("a panel at the left") << 64 << 0;
}

void DesktopX11Test::frameAtTheCornerOfTheWorkArea()
{
    QFETCH(int, left);
    QFETCH(int, top);
    Panel panel(left, top);
    QTRY_COMPARE(WorkArea().topLeft(), QPoint(left, top));
    FunctionWindow w;
    Start(w);
    // The frame at the corner, its title bar on the screen above the client area.
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(left, top));
    QVERIFY(w.geometry().top() > top);
    QCOMPARE(w.Client()->size(), ClientAt(100));
    QVERIFY(Press(QStringLiteral("F11")));
    QTRY_VERIFY(w.isFullScreen());
    QTRY_COMPARE(w.geometry(), w.screen()->geometry());
    QVERIFY(Press(QStringLiteral("F11")));
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(left, top));
    QVERIFY(w.geometry().top() > top);
    QTRY_COMPARE(w.Client()->size(), ClientAt(100));
}

void DesktopX11Test::leavesFullScreenAtTheRememberedSize_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100%") << 100;
    QTest::newRow("150%") << 150;
}

void DesktopX11Test::leavesFullScreenAtTheRememberedSize()
{
    // Full screen when the program last ended: it starts so, and leaving it
    // gives the size that was remembered.
    QFETCH(int, percent);
    Remember(percent, true);
    {
        FunctionWindow w;
        Start(w);
        QTRY_VERIFY(w.isFullScreen());
        QTRY_COMPARE(w.geometry(), w.screen()->geometry());
        QVERIFY(Press(QStringLiteral("F11")));
        QTRY_VERIFY(!w.isFullScreen());
        QTRY_COMPARE(w.Client()->size(), ClientAt(percent));
        QTRY_COMPARE(w.frameGeometry().topLeft(), WorkArea().topLeft());
        QCOMPARE(w.DisplayScale(), percent / 100.0);
    }
    QSettings store;
    QCOMPARE(store.value(QStringLiteral("display/sizePercent")).toInt(), percent);
    QCOMPARE(store.value(QStringLiteral("display/fullScreen")).toBool(), false);
}

void DesktopX11Test::sizesThatDoNotFitAreGreyed_data()
{
    // The screen is 1920 x 1200; a panel at the top leaves 1080 lines, as a
    // projector has.
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("largest");
    QTest::newRow("1920 x 1200") << 0 << 250;
    QTest::newRow("1920 x 1080") << 120 << 200;
}

void DesktopX11Test::sizesThatDoNotFitAreGreyed()
{
    QFETCH(int, panel);
    QFETCH(int, largest);
    Panel bar(0, panel);
    QTRY_COMPARE(WorkArea().height(), 1200 - panel);
    FunctionWindow w;
    Start(w);
    QTRY_VERIFY(w.frameGeometry() != w.geometry());
    for (int percent : display::kMenuSizes) {
        const QString caption = QString::number(percent) + QLatin1Char('%');
        const bool chosen = ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Display Size"), caption});
        QVERIFY2(chosen == (percent <= largest), qPrintable(caption));
        // What can be chosen fits the area, frame and all.
        if (chosen)
            QTRY_COMPARE(w.DisplayScale(), percent / 100.0);
        QTRY_VERIFY2(WorkArea().contains(w.frameGeometry()), qPrintable(caption));
    }
    QCOMPARE(w.DisplayScale(), largest / 100.0);
    // A size up by key does no more than the menu.
    QVERIFY(Press(QStringLiteral("ctrl+shift+equal")));
    QTest::qWait(200);
    QCOMPARE(w.DisplayScale(), largest / 100.0);
}

void DesktopX11Test::rememberedSizeThatDoesNotFit_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("shown");
    QTest::newRow("300% on 1200 lines") << 0 << 300 << 250;
    QTest::newRow("200% on 1200 lines") << 0 << 200 << 200;
    QTest::newRow("300% on 1080 lines") << 120 << 300 << 200;
    QTest::newRow("250% on 1080 lines") << 120 << 250 << 200;
    // Fits without the frame, not with it.
    QTest::newRow("250% on 1100 lines") << 100 << 250 << 200;
}

void DesktopX11Test::rememberedSizeThatDoesNotFit()
{
    QFETCH(int, panel);
    QFETCH(int, remembered);
    QFETCH(int, shown);
    Panel bar(0, panel);
    QTRY_COMPARE(WorkArea().height(), 1200 - panel);
    Remember(remembered, false);
    {
        FunctionWindow w;
        Start(w);
        QTRY_COMPARE(w.DisplayScale(), shown / 100.0);
        QTRY_VERIFY(w.frameGeometry() != w.geometry());
        QTRY_VERIFY(WorkArea().contains(w.frameGeometry()));
    }
    // What was remembered stays so, for a larger screen.
    QCOMPARE(QSettings().value(QStringLiteral("display/sizePercent")).toInt(), remembered);
}

// The program as started carries every size of its icon on its window,
// which it gives once the first frame shows.
void DesktopX11Test::programWindowCarriesItsIcon()
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUILLMARK_PROGRAM), {});
    QVERIFY(program.waitForStarted(5000));
    QStringList missing;
    QElapsedTimer clock;
    clock.start();
    do {
        QTest::qWait(200);
        const std::optional<QString> window = RunTool(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.processId()), "--name", "Quillmark"});
        const std::optional<QString> icon =
            window ? RunTool("xprop", {"-len", "1000000", "-id", window->split('\n').first().trimmed(), "_NET_WM_ICON"}) : std::nullopt;
        missing.clear();
        for (const int size : desktop::IconSizes())
            if (!icon || !icon->contains(QStringLiteral("Icon (%1 x %1)").arg(size)))
                missing << QString::number(size);
    } while (!missing.isEmpty() && program.state() == QProcess::Running && clock.elapsed() < 20000);
    program.kill();
    program.waitForFinished(5000);
    QVERIFY2(missing.isEmpty(), qPrintable("sizes missing: " + missing.join(", ")));
}

int main(int argc, char* argv[])
{
    PrivateXServer server(QStringLiteral("1920x1200x24"));
    PrivateWindowManager windowManager;
    manager = &windowManager;
    // Settings of this test's own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("QuillmarkTest"));
        QApplication::setApplicationName(QStringLiteral("Desktop"));
        DesktopX11Test test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_desktop_x11.moc"
