// The display size keys as an X server delivers them: on X11 Ctrl+Shift+= is
// also offered as Ctrl++ (Zoom In's), which made both shortcuts ambiguous and
// ran neither. Real key presses through the XTEST extension (xdotool) on a
// virtual X server of the test's own; skips where there is none.
#include "OutputTesting.h"
#include "display/DisplaySize.h"

#include <QProcess>

namespace {

// Presses keys as a user does, on the window that has the focus.
bool Press(const QString& keys)
{
    QProcess xdotool;
    xdotool.start("xdotool", {"key", "--clearmodifiers", keys});
    if (!xdotool.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (xdotool.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(10);
    return xdotool.state() == QProcess::NotRunning && xdotool.exitCode() == 0;
}

} // namespace

class DisplayX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeKeysAndZoomKeysApart();
};

void DisplayX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("no X server could be started here (Xvfb)");
    if (!HaveTool("xdotool"))
        QSKIP("xdotool is needed");
}

void DisplayX11Test::sizeKeysAndZoomKeysApart()
{
    FunctionWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const struct {
        const char* keys;
        double size;
        double zoom;
    } steps[] = {
        {"ctrl+shift+equal", 1.25, 1.0}, // the key that also gives '+'
        {"ctrl+shift+plus", 1.5, 1.0},   // typed as '+': the same key with Shift
        {"ctrl+shift+minus", 1.25, 1.0}, // arrives as Ctrl+Shift+_
        {"ctrl+equal", 1.25, 0.5},       // Zoom In, without Shift
        {"ctrl+KP_Add", 1.25, 0.25},     // Zoom In on the keypad
        {"ctrl+minus", 1.25, 0.5},       // Zoom Out
        {"ctrl+0", 1.0, 0.5},            // back to 100%
    };
    for (const auto& step : steps) {
        QVERIFY2(Press(QString::fromLatin1(step.keys)), step.keys);
        QTRY_COMPARE_WITH_TIMEOUT(w.DisplayScale(), step.size, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w.zoomFactor, step.zoom, 3000);
    }
}

int main(int argc, char* argv[])
{
    // A virtual X server of its own, on the first free display.
    QProcess server;
    if (HaveTool("Xvfb")) {
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        if (server.waitForStarted(5000) && server.waitForReadyRead(10000)) {
            const QByteArray display = server.readLine().trimmed();
            qputenv("DISPLAY", ":" + display);
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
    }
    // Settings of this test's own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    int status = 0;
    {
        QApplication app(argc, argv);
        DisplayX11Test test;
        status = QTest::qExec(&test, argc, argv);
    }
    server.terminate();
    server.waitForFinished(5000);
    return status;
}

#include "test_display_x11.moc"
