// The display size keys as an X server delivers them: on X11 Ctrl+Shift+= is
// also offered as Ctrl++ (Zoom In's), which made both shortcuts ambiguous and
// ran neither. Real key presses through the XTEST extension (xdotool) on a
// virtual X server of the test's own; skips where there is none.
#include "OutputTesting.h"
#include "display/DisplaySize.h"

namespace {

// Presses keys as a user does, on the window that has the focus.
bool Press(const QString& keys)
{
    return RunToolServingEvents("xdotool", {"key", "--clearmodifiers", keys}).has_value();
}

} // namespace

class DisplayX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeKeysAndZoomKeysApart();
    void atTheScreenCornerWithoutAWindowManager();
};

void DisplayX11Test::initTestCase()
{
    if (const std::optional<QString> why = PrivateXServer::Unusable("xdotool"))
        QSKIP(qPrintable(*why));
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

void DisplayX11Test::atTheScreenCornerWithoutAWindowManager()
{
    // No window manager, no frame: the client area at the corner, as ever.
    FunctionWindow w;
    display::Start(w, std::nullopt);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(w.frameGeometry(), w.geometry());
}

int main(int argc, char* argv[])
{
    PrivateXServer server("1920x1080x24");
    // Settings of this test's own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    int status = 0;
    {
        QApplication app(argc, argv);
        DisplayX11Test test;
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "test_display_x11.moc"
