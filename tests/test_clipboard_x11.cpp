// Copy Picture through a real X server's clipboard, read by another
// program (xclip) as an office program would: the PNG and the SVG it
// offers. Starts its own virtual X server; skips where there is none.
#include "OutputTesting.h"
#include "output/Export.h"
#include "table/TableWindow.h"

#include <QTableView>

namespace {

// xclip's standard output, or nothing; this program's event loop keeps
// serving the clipboard it owns while xclip reads it.
std::optional<QByteArray> Xclip(const QStringList& arguments)
{
    return RunToolServingEvents("xclip", arguments);
}

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void officeProgramsFindPngAndSvg();
    void pointerReadoutIsNotCopied();
    void tableRowsAsTabSeparatedText();
};

void ClipboardTest::initTestCase()
{
    if (const std::optional<QString> why = PrivateXServer::Unusable("xclip"))
        QSKIP(qPrintable(*why));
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

void ClipboardTest::pointerReadoutIsNotCopied()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    const std::optional<ReadoutLeft> shown = ShowWithReadout(w, QStringLiteral("Sine"));
    QVERIFY(shown);
    const auto& [unread, readout] = *shown;
    TypeShortcut(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const std::optional<QByteArray> svg = Xclip({"-selection", "clipboard", "-t", "image/svg+xml", "-o"});
    QVERIFY(svg);
    QVERIFY(svg->contains("Sine"));
    QVERIFY(!svg->contains(readout.toUtf8()));
    const std::optional<QByteArray> png = Xclip({"-selection", "clipboard", "-t", "image/png", "-o"});
    QVERIFY(png);
    QCOMPARE(QImage::fromData(*png).convertToFormat(QImage::Format_RGB32), unread);
}

void ClipboardTest::tableRowsAsTabSeparatedText()
{
    WindowFixture f;
    FunctionWindow& w = f.w();
    QVERIFY(ShowPlotted(w, "Sine"));
    TypeShortcut(w, Qt::Key_T, Qt::ControlModifier);
    table::TableWindow* t = table::TableWindowOf(w);
    QVERIFY(t);
    auto* view = t->findChild<QTableView*>("tableView");
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
    // The rows at 80 and 90 (the maximum): a click on the first, then Shift+Down.
    int row = 0;
    while (row < view->model()->rowCount() && view->model()->index(row, 0).data().toString() != "80")
        ++row;
    QVERIFY(row < view->model()->rowCount());
    const QModelIndex at = view->model()->index(row, 0);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const std::optional<QByteArray> text = Xclip({"-selection", "clipboard", "-o"});
    QVERIFY(text);
    // 5 sin 80 = 4.924
    QCOMPARE(*text, QByteArray("x\ty\tKey point\n80\t4.9\t\n90\t5.0\tMaximum\n"));
}

int main(int argc, char* argv[])
{
    return ExecOnPrivateXServer<ClipboardTest>(argc, argv, QStringLiteral("1024x768x24"));
}

#include "test_clipboard_x11.moc"
