// Copy Picture through a real X server's clipboard, read by another
// program (xclip) as an office program would: the PNG and the SVG it
// offers. Starts its own virtual X server; skips where there is none.
#include "OutputTesting.h"
#include "output/Export.h"

#include <QProcess>

namespace {

// Runs xclip to its end while this program's event loop keeps serving the
// clipboard it owns; its standard output, or nothing.
std::optional<QByteArray> Xclip(const QStringList& arguments)
{
    QProcess xclip;
    xclip.start("xclip", arguments);
    if (!xclip.waitForStarted(5000))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(20);
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return std::nullopt;
    }
    if (xclip.exitCode() != 0)
        return std::nullopt;
    return xclip.readAllStandardOutput();
}

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void officeProgramsFindPngAndSvg();
};

void ClipboardTest::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("no X server could be started here (Xvfb)");
    if (!HaveTool("xclip"))
        QSKIP("xclip is needed");
}

void ClipboardTest::officeProgramsFindPngAndSvg()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ShowPlotted(w, "Parabola"));
    TypeShortcut(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const std::optional<QByteArray> targets = Xclip({"-selection", "clipboard", "-t", "TARGETS", "-o"});
    QVERIFY(targets);
    qInfo("offered: %s", targets->simplified().constData());
    QVERIFY(targets->contains("image/png"));
    QVERIFY(targets->contains("image/svg+xml"));
    const std::optional<QByteArray> svg = Xclip({"-selection", "clipboard", "-t", "image/svg+xml", "-o"});
    QVERIFY(svg);
    QCOMPARE(*svg, output::PictureBytes(w, output::Format::Svg, {}));
    const std::optional<QByteArray> png = Xclip({"-selection", "clipboard", "-t", "image/png", "-o"});
    QVERIFY(png);
    QCOMPARE(QImage::fromData(*png).convertToFormat(QImage::Format_RGB32), output::PictureImage(w, {}));
}

int main(int argc, char* argv[])
{
    // A virtual X server of its own, on the first free display.
    QProcess server;
    if (HaveTool("Xvfb")) {
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (server.waitForStarted(5000) && server.waitForReadyRead(10000)) {
            const QByteArray display = server.readLine().trimmed();
            qputenv("DISPLAY", ":" + display);
            qputenv("QT_QPA_PLATFORM", "xcb");
        }
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        ClipboardTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    server.terminate();
    server.waitForFinished(5000);
    return status;
}

#include "test_clipboard_x11.moc"
