// Where View > Table of Values shows on a screen of 2560 x 1600: docked at
// the window's right side at the display sizes that leave room for both,
// and in full screen; a window of its own at 300%. The window's own picture
// is the same with the table docked and after it, and the keys that reach
// the table reach it docked too.
#include "Driver.h"
#include "table/TableWindow.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTableView>

namespace {

bool ShowAtPercent(Driver& d, int percent)
{
    return d.Menu({"View", "Display Size", QStringLiteral("%1%").arg(percent)});
}

QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

bool Inside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

class TableDockTest : public QObject {
    Q_OBJECT
private slots:
    void placedAsTheScreenAllows_data();
    void placedAsTheScreenAllows();
    void followsTheDisplaySize();

private:
    static QTableView* View(table::TableWindow* t) { return t->findChild<QTableView*>("tableView"); }
};

void TableDockTest::placedAsTheScreenAllows_data()
{
    QTest::addColumn<int>("percent"); // 0: as the window starts
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("docked");
    QTest::addColumn<int>("left"); // where the window was moved first, or -1
    // The window is 621 pixels wide at 100%, the table 340: both fit side
    // by side up to 250% (1553 + 850), not at 300% (1863 + 1020).
    QTest::newRow("as started") << 0 << false << true << -1;
    QTest::newRow("100%") << 100 << false << true << -1;
    QTest::newRow("150%") << 150 << false << true << -1;
    QTest::newRow("250%") << 250 << false << true << -1;
    // Moved right, it goes left as far as the table needs.
    QTest::newRow("250%, moved right") << 250 << false << true << 800;
    QTest::newRow("300%") << 300 << false << false << -1;
    QTest::newRow("full screen") << 100 << true << true << -1;
    QTest::newRow("full screen from 300%") << 300 << true << true << -1;
}

void TableDockTest::placedAsTheScreenAllows()
{
    QFETCH(int, percent);
    QFETCH(bool, fullScreen);
    QFETCH(bool, docked);
    QFETCH(int, left);
    Driver d;
    FunctionWindow& w = d.w();
    QVERIFY(d.Choose("Sine"));
    if (percent)
        QVERIFY(ShowAtPercent(d, percent));
    if (left >= 0) {
        w.move(left, w.y());
        QTRY_COMPARE(w.frameGeometry().left(), left);
    }
    if (fullScreen) {
        QTest::keyClick(&w, Qt::Key_F11);
        QTRY_VERIFY(w.isFullScreen());
    }
    QApplication::processEvents();
    const QSize windowBefore = w.size();
    const QPoint placeBefore = w.pos();
    const QSize clientBefore = w.Client()->size();
    const QImage before = d.Picture();

    QVERIFY(d.Menu({"View", "Table of Values"}));
    table::TableWindow* t = table::TableWindowOf(w);
    QVERIFY(t);
    QTRY_VERIFY(t->isVisible());
    QCOMPARE(t->window() == &w, docked);
    QCOMPARE(t->isWindow(), !docked);
    // A window of its own may lose the focus to the main window as the
    // menu closes: F6 goes into it.
    if (!docked)
        QTest::keyClick(&w, Qt::Key_F6);
    QTRY_COMPARE(QApplication::focusWidget(), View(t));
    QTRY_VERIFY(t->Current().Available());
    const QRect screen = w.screen()->availableGeometry();
    if (docked) {
        // Beside the plot area and the panel, none of it under the table,
        // and all of it on the screen.
        QVERIFY(!GlobalRect(t).intersects(GlobalRect(w.Client())));
        QVERIFY(GlobalRect(&w).contains(GlobalRect(t)));
        QVERIFY(screen.contains(w.frameGeometry()));
        QCOMPARE(t->height() > w.Client()->height() / 2, true);
        if (!fullScreen) {
            // The window grew by the table: the client area is as it was.
            QCOMPARE(w.Client()->size(), clientBefore);
            QVERIFY(w.width() >= windowBefore.width() + t->width());
            QCOMPARE(d.Picture(), before);
            // Which took the focus away: F6 goes into the table.
            QTest::keyClick(&w, Qt::Key_F6);
            QTRY_COMPARE(QApplication::focusWidget(), View(t));
        }
        // F6 goes back to the window and into the table again.
        QTest::keyClick(View(t), Qt::Key_F6);
        QTRY_VERIFY(QApplication::focusWidget() && !Inside(QApplication::focusWidget(), t));
        QCOMPARE(QApplication::focusWidget()->window(), &w);
        QTest::keyClick(&w, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), View(t));
    }
    // Escape closes it, docked or not, in full screen too.
    QTest::keyClick(View(t), Qt::Key_Escape);
    QTRY_VERIFY(!t->isVisible());
    QCOMPARE(w.isFullScreen(), fullScreen);
    QTRY_COMPARE(w.size(), windowBefore);
    QTRY_COMPARE(w.pos(), placeBefore);
    QCOMPARE(w.Client()->size(), clientBefore);
    QCOMPARE(d.Picture(), before);
}

void TableDockTest::followsTheDisplaySize()
{
    Driver d;
    FunctionWindow& w = d.w();
    QVERIFY(d.Choose("Sine"));
    QVERIFY(ShowAtPercent(d, 100));
    const QSize alone = w.size();
    QVERIFY(d.Menu({"View", "Table of Values"}));
    table::TableWindow* t = table::TableWindowOf(w);
    QVERIFY(t);
    QTRY_VERIFY(t->isVisible() && t->window() == &w);
    const int docked = w.width();
    // No room at 300%: a window of its own, the main window its size alone.
    QVERIFY(ShowAtPercent(d, 300));
    QTRY_VERIFY(t->isWindow() && t->isVisible());
    QTRY_COMPARE(w.Client()->size(), w.Client()->ScaledSize(3.0));
    QCOMPARE(w.width(), w.Client()->width());
    // Room again at 200%, and at 100% the window as it was docked.
    QVERIFY(ShowAtPercent(d, 200));
    QTRY_VERIFY(t->window() == &w && t->isVisible());
    QCOMPARE(w.Client()->size(), w.Client()->ScaledSize(2.0));
    const int beside200 = w.width() - w.Client()->width();
    QVERIFY(ShowAtPercent(d, 100));
    QTRY_COMPARE(w.width(), docked);
    QCOMPARE(w.Client()->size(), w.Client()->ScaledSize(1.0));
    // The table twice as wide at 200% as at 100%.
    QCOMPARE(beside200 - (w.width() - w.Client()->width()), 340);
    // Closed through the menu, the window is its size alone again; and
    // through the close button on the table's title bar.
    QVERIFY(d.Menu({"View", "Table of Values"}));
    QTRY_VERIFY(!t->isVisible());
    QTRY_COMPARE(w.size(), alone);
    QVERIFY(d.Menu({"View", "Table of Values"}));
    QTRY_VERIFY(t->isVisible() && t->window() == &w);
    auto* close = w.findChild<QAbstractButton*>("qt_dockwidget_closebutton");
    QVERIFY(close && close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!t->isVisible());
    QTRY_COMPARE(w.size(), alone);
    QVERIFY(OpenMenuPath(w, {"View"}));
    QVERIFY(!MenuAction(w, {"View", "Table of Values"})->isChecked());
    CloseMenus();
}

QTEST_MAIN(TableDockTest)
#include "test_table_dock.moc"
