// View > Table of Values as a user meets it: opened through the menu and
// its key, following replots, zooms, topics and the animation frame by
// frame, the trace's point selected in it, read row by row by a screen
// reader, written to CSV through the export dialog and put on a handout.
#include "Driver.h"
#include "HangGuard.h"
#include "OutputTesting.h"
#include "table/TableWindow.h"
#include "ui/OutputDialogs.h"
#include "teach/TeachingTools.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Matches the text of x exactly as the table writes it, so "2.0" finds a row that "2" would not.
// Returns -1 when there is no such row.
int RowOf(const table::Table& t, const QString& x)
{
    for (int i = 0; i < static_cast<int>(t.rows.size()); ++i)
        if (t.rows[static_cast<std::size_t>(i)].x == x)
            return i;
    return -1;
}

// The text the table view shows in a cell of the row at x.
QString Shown(QTableView* view, const QString& x, int column = 1)
{
    // Reads through the view's model, so the tests compare the rounded text on screen and not the
    // numbers behind it. A missing row gives "(no row)", which a test can expect in order to prove
    // that a row is gone.
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == x)
            return model->index(row, column).data().toString();
    return QStringLiteral("(no row)");
}

// The x of the one selected row. Any other number of rows comes back as a count such as "(0
// rows)", which matches no x and still reads well in a failure message.
QString SelectedX(QTableView* view)
{
    // selectedRows() gives the index in column 0 of each fully selected row, so its data is the x.
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().data().toString() : QStringLiteral("(%1 rows)").arg(rows.size());
}

QStringList AllSelectedX(QTableView* view)
{
    QModelIndexList rows = view->selectionModel()->selectedRows();
    // The selection model promises no row order, so the rows are sorted to compare with lists
    // written from the top of the table down.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList xs;
    for (const QModelIndex& row : rows)
        xs << row.data().toString();
    return xs;
}

// A click on the row at x, with Ctrl to add it to the rows selected.
bool ClickRow(QTableView* view, const QString& x, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == x) {
            // A row scrolled out of view has its rectangle outside the viewport, and a click there
            // would miss it, so the row is brought into view first.
            view->scrollTo(model->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(model->index(row, 1)).center());
            return true;
        }
    // The helper reports failure instead of checking for itself, so that the QVERIFY around the
    // call ends the test.
    return false;
}

} // namespace

// QtTest runs a slot once for every row that the slot of the same name with _data adds, and a slot
// without one just once. Every test builds its own Driver, so none relies on what an earlier one
// plotted or opened.
class TableWindowTest : public QObject {
    Q_OBJECT
private slots:
    void follows_data();
    void follows();
    void typedFunction_data();
    void typedFunction();
    void keptCurvesHaveColumns();
    void examplesHaveNone();
    void keysReachIt();
    void animationFrameByFrame();
    void traceSelectsItsRow();
    void selectionKeepsItsX_data();
    void selectionKeepsItsX();
    void screenReaderReadsRows_data();
    void screenReaderReadsRows();
    void typedSpacing();
    void exportWritesCsv_data();
    void exportWritesCsv();
    void handoutCarriesTable_data();
    void handoutCarriesTable();

private:
    // The table opened through View, over a topic plotted.
    static table::TableWindow* Open(Driver& d);
    static QTableView* View(table::TableWindow* t) { return t->findChild<QTableView*>("tableView"); }
};

table::TableWindow* TableWindowTest::Open(Driver& d)
{
    // Each step that fails gives nullptr, which the callers check before they use the window.
    if (!d.Menu({"View", "Table of Values"}))
        return nullptr;
    table::TableWindow* t = table::TableWindowOf(d.w());
    if (!t || !QTest::qWaitForWindowExposed(t))
        return nullptr;
    // The menu gives the main window back its focus as it closes; F6 goes
    // into the table.
    QTest::keyClick(&d.w(), Qt::Key_F6);
    // A disabled view cannot take the focus, so the wait is skipped for it. Without the first
    // test, opening the window over something with no table would time out and count as a failure.
    if (View(t)->isEnabled() && !QTest::qWaitFor([t] { return QApplication::focusWidget() == View(t); }, 2000))
        return nullptr;
    return t;
}

void TableWindowTest::follows_data()
{
    // The values streamed into each row must come in the order and of the types of these columns,
    // since QFETCH looks them up by name and type.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed"); // typed into the slots, then Replot
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("firstX");

    QTest::newRow("sine as chosen") << "Sine" << QStringList{} << 1.0 << "90" << "5.0" << "-360";
    // 2 sin 90
    QTest::newRow("sine replotted") << "Sine" << QStringList{"2"} << 1.0 << "90" << "2.0" << "-360";
    // Zoom 2 doubles the range, so the first x goes from -360 to -720 and a row at 450 comes into
    // being. 450 is 90 plus a full turn, hence 5.0 again.
    QTest::newRow("sine zoomed out") << "Sine" << QStringList{} << 2.0 << "450" << "5.0" << "-720";
    QTest::newRow("tangent's pole") << "Tangent" << QStringList{} << 1.0 << "90" << "undefined" << "-360";
    // ln 2 * 1 with a = 1
    QTest::newRow("log zoomed in") << "Logarithmic" << QStringList{"1", "1"} << 0.5 << "2.0" << "0.7" << "-9.0";
    // The row at -2.0 is there though the logarithm has no value at it: x runs over the whole view
    // and the value reads "undefined". The first x here, -9.0 at zoom 0.5, and -72.0 at zoom 4
    // below both fit a left edge of -18 at zoom 1.
    QTest::newRow("log left of 0") << "Logarithmic" << QStringList{"1", "1"} << 0.5 << "-2.0" << "undefined"
                                   << "-9.0";
    // 1 - x^2 at 3, zoom 4
    QTest::newRow("polynomial zoom 4") << "Polynomial" << QStringList{"1", "0", "-1", "0", "0"} << 4.0 << "3.0"
                                       << "-8.0" << "-72.0";
}

void TableWindowTest::follows()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    QFETCH(QString, x);
    QFETCH(QString, value);
    QFETCH(QString, firstX);
    Driver d;
    // Opened first over nothing, then everything done after it.
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    QVERIFY(d.Choose(topic));
    // With nothing typed the topic keeps the values it came with, for the sine an amplitude of 5.
    if (!typed.isEmpty())
        d.TypeAndReplot(typed);
    QVERIFY(d.ZoomTo(zoom));
    // QTRY_COMPARE goes on polling while events run, so the table may catch up a little after the
    // zoom.
    QTRY_COMPARE(Shown(View(t), x), value);
    QCOMPARE(View(t)->model()->index(0, 0).data().toString(), firstX);
    // One cell could be right while others are stale, so the whole table is compared with one
    // worked out afresh from the session.
    QCOMPARE(t->Current(), table::ValuesOf(d.Session()));
}

void TableWindowTest::typedFunction_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("keyPoint");
    // a = 1 on its slot: 1 * 3^2 - 4 = 5
    QTest::newRow("a parabola") << "a*x^2 - 4" << "3.0" << "5.0" << "";
    // 1 * 2^2 - 4 = 0, and the row is also named as a key point.
    QTest::newRow("its root") << "a*x^2 - 4" << "2.0" << "0.0" << "Root";
    // 1/x has no value at 0; sqrt(x) none left of 0; 1/(x - 1) at 3 is 0.5
    QTest::newRow("a pole") << "1/x" << "0.0" << "undefined" << "Pole";
    // The square root of -1 has no value either, but the end of a domain is not a pole, so the key
    // point cell must be empty.
    QTest::newRow("outside the domain") << "sqrt(x)" << "-1.0" << "undefined" << "";
    QTest::newRow("a shifted pole") << "1/(x - 1)" << "3.0" << "0.5" << "";
}

void TableWindowTest::typedFunction()
{
    QFETCH(QString, typed);
    QFETCH(QString, x);
    QFETCH(QString, value);
    QFETCH(QString, keyPoint);
    Driver d;
    QVERIFY(d.Choose("OwnFunction"));
    QLineEdit* box = d.FunctionBox();
    // Select all and Delete clear what the box held, so the typed text is the whole function, and
    // Return enters it. The window is opened only afterwards, the other way round from follows().
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    QTRY_COMPARE(Shown(View(t), x), value);
    // With a single curve the columns are x, y and key point, so the key point is column 2.
    QCOMPARE(Shown(View(t), x, 2), keyPoint);
}

void TableWindowTest::keptCurvesHaveColumns()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    // The curve is kept before the replot. The other way round, the kept column would hold 2 sin x
    // as well and the two columns could not be told apart.
    QVERIFY(d.Menu({"View", "Keep Curve"}));
    d.TypeAndReplot({"2"});
    QCOMPARE(d.Result(), QStringLiteral("y = 2.Sin(x)"));
    // The curve on show, 2 sin 90, and the one kept, 5 sin 90.
    QTRY_COMPARE(Shown(View(t), "90", 1), QStringLiteral("2.0"));
    QCOMPARE(Shown(View(t), "90", 2), QStringLiteral("5.0"));
    // This pointer is used again after the zoom and the clearing, so the window has to change the
    // model it has and not give the view another one.
    const QAbstractItemModel* model = View(t)->model();
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("kept 1"));
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("y = 5.Sin(x)"));
    // The kept curve's column goes in before the key points and moves them from column 2 to column
    // 3.
    QCOMPARE(Shown(View(t), "90", 3), QStringLiteral("Maximum"));
    QCOMPARE(t->Current().Spoken(RowOf(t->Current(), "90")), QStringLiteral("x = 90, y = 2.0, kept 1 = 5.0, Maximum"));
    // Zoomed, the kept column follows; cleared, it goes.
    QVERIFY(d.ZoomTo(2.0));
    // There is a row at 450 only once the zoom has reached the table, so this also waits for the
    // new range.
    QTRY_COMPARE(Shown(View(t), "450", 2), QStringLiteral("5.0"));
    QVERIFY(d.Menu({"View", "Clear Kept Curves"}));
    // Back to x, y and key point.
    QTRY_COMPARE(model->columnCount(), 3);
    QCOMPARE(t->Current(), table::ValuesOf(d.Session()));
}

void TableWindowTest::examplesHaveNone()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    // Checked first, so that the view being disabled below is known to come from choosing the
    // example.
    QVERIFY(View(t)->isEnabled());
    QVERIFY(d.Choose("Globe"));
    QTRY_VERIFY(!View(t)->isEnabled());
    auto* note = t->findChild<QLabel*>("tableNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("The examples draw pictures of several curves: they have no table of values."));
    QCOMPARE(View(t)->model()->rowCount(), 0);
    QVERIFY(!t->findChild<QPushButton*>("tableExport")->isEnabled());
    // Choosing a plotted topic again must undo all of it: the table comes back and the note goes.
    QVERIFY(d.Choose("Cosine"));
    QTRY_VERIFY(View(t)->isEnabled());
    QVERIFY(!note->isVisible());
}

void TableWindowTest::keysReachIt()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    // Ctrl+T opens it with the table focused; F6 goes back and comes in
    // again; Escape closes it; Ctrl+T from the main window too.
    d.w().activateWindow();
    // Open() is not used here, since it goes through the menu and presses F6 itself, and the keys
    // are what is tested.
    QTest::keyClick(&d.w(), Qt::Key_T, Qt::ControlModifier);
    table::TableWindow* t = table::TableWindowOf(d.w());
    QVERIFY(t);
    QTRY_VERIFY(t->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), View(t));
    QTest::keyClick(View(t), Qt::Key_F6);
    QTRY_COMPARE(QApplication::activeWindow(), &d.w());
    // F6 only moves the focus; the table stays open beside the main window.
    QVERIFY(t->isVisible());
    QTest::keyClick(&d.w(), Qt::Key_F6);
    QTRY_COMPARE(QApplication::focusWidget(), View(t));
    // From its Start box as well as from the table.
    QTest::mouseClick(t->findChild<QLineEdit*>("tableStart"), Qt::LeftButton);
    // Sent to whatever has the focus, as a real key would be, so Escape arrives in the Start box
    // and has to close the window from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!t->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &d.w());
    QTest::keyClick(&d.w(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(t->isVisible());
    // The same key closes the window when it is open, even when pressed in the main window.
    QTest::keyClick(&d.w(), Qt::Key_T, Qt::ControlModifier);
    QTRY_VERIFY(!t->isVisible());
    // The menu's check mark has to agree with a window that was closed by a key and not through
    // the menu.
    QVERIFY(OpenMenuPath(d.w(), {"View"}));
    QVERIFY(!MenuAction(d.w(), {"View", "Table of Values"})->isChecked());
    CloseMenus();
}

void TableWindowTest::animationFrameByFrame()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    // Open() leaves the focus in the table, and the Animate menu belongs to the main window.
    d.w().activateWindow();
    QVERIFY(d.Menu({"View", "Animate", "a"}));
    teach::TeachingTools* tools = teach::TeachingToolsOf(d.w());
    QVERIFY(tools->animator.Running());
    // Every step's values are in the table before the next step, however
    // late the frames come (a loaded machine runs them back to back).
    int steps = 0;
    // Holds the value of a at each step where the table lagged, so a failure tells which frames
    // were behind.
    QStringList behind;
    // The sender and t live in the same thread, so the lambda runs inside the signal, before the
    // animator can go on to its next step. A check that polled from outside could miss a late
    // table that caught up in between.
    QObject::connect(&tools->animator, &teach::Animator::Stepped, t, [&] {
        ++steps;
        // A QVERIFY in here would only leave the lambda and not the test, so mismatches are
        // collected and judged after the loop.
        if (t->Current() != table::ValuesOf(d.Session()))
            behind << d.SlotText(0);
    });
    QTRY_VERIFY_WITH_TIMEOUT(steps >= 12, 10000);
    // Stopped before the verdict, so no further step adds to the list while it is read.
    tools->animator.Stop();
    QVERIFY2(behind.isEmpty(), qPrintable(QStringLiteral("behind at a = ") + behind.join(QStringLiteral(", "))));
}

void TableWindowTest::traceSelectsItsRow()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    // T has to be pressed in the main window, and Open() left the focus in the table.
    QTest::keyClick(View(t), Qt::Key_F6);
    QTRY_COMPARE(QApplication::activeWindow(), &d.w());
    QTest::keyClick(&d.w(), Qt::Key_T);
    teach::Tracer& tracer = teach::TeachingToolsOf(d.w())->tracer;
    QTRY_VERIFY(tracer.On());
    // Page Down: the first key point in view, at the left edge; again: the
    // sine's maximum at -270.
    QTest::keyClick(d.PlotArea(), Qt::Key_PageDown);
    QTRY_VERIFY(tracer.HasPoint());
    QTRY_COMPARE(SelectedX(View(t)), QStringLiteral("-360"));
    QTest::keyClick(d.PlotArea(), Qt::Key_PageDown);
    QCOMPARE(tracer.Readout(), QStringLiteral("Maximum (-270, 5.0)"));
    QTRY_COMPARE(SelectedX(View(t)), QStringLiteral("-270"));
    // Six steps of 2 degrees to the right: -258 is nearest the row at -260.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(d.PlotArea(), Qt::Key_Right);
    // -258 is 2 away from -260, 12 from the maximum's own row at -270 and 18 from -240. The trace
    // is between rows here, so the nearest one is selected.
    QTRY_COMPARE(SelectedX(View(t)), QStringLiteral("-260"));
    QTest::keyClick(d.PlotArea(), Qt::Key_PageDown);
    // The search goes on from the traced point at -258, and the next key point to the right is the
    // root at -180.
    QTRY_COMPARE(SelectedX(View(t)), QStringLiteral("-180"));
}

void TableWindowTest::selectionKeepsItsX_data()
{
    QTest::addColumn<QStringList>("clicked");  // rows clicked, the later ones with Ctrl
    QTest::addColumn<QString>("change");       // what is done to the table after
    QTest::addColumn<QStringList>("selected"); // the rows selected then
    QTest::addColumn<QString>("current");      // and the one with the focus
    // The rows are 20 degrees apart at every zoom, over the range in view
    // (at zoom 0.5, -180 to 180), with rows of their own for the key points
    // (the maximum at 90).
    QTest::newRow("zoom out") << QStringList{"40", "80", "100"} << "zoom 2" << QStringList{"40", "80", "100"} << "100";
    // -300 lies outside -180 to 180, so it drops out of the selection, while the focus goes to the
    // nearest row left, -180.
    QTest::newRow("zoom in") << QStringList{"40", "-300"} << "zoom 0.5" << QStringList{"40"} << "-180";
    // The selection may end up empty, but the focus still has a row: 180 is the nearest to 300.
    QTest::newRow("zoom in, none left") << QStringList{"300"} << "zoom 0.5" << QStringList{} << "180";
    // Clicked as 40 and then -60, but expected in table order; the focus stays on the row clicked
    // last.
    QTest::newRow("replot") << QStringList{"40", "-60"} << "replot" << QStringList{"-60", "40"} << "-60";
    QTest::newRow("a kept curve's column") << QStringList{"40"} << "keep" << QStringList{"40"} << "40";
    // Steps of 30 from -360 reach 60 but not 100. The focus goes from 100 to 90, which is 10 away,
    // and not to 120, which is 20 away.
    QTest::newRow("a typed step") << QStringList{"60", "100"} << "step 30" << QStringList{"60"} << "90";
}

void TableWindowTest::selectionKeepsItsX()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, change);
    QFETCH(QStringList, selected);
    QFETCH(QString, current);
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    QTableView* view = View(t);
    for (int i = 0; i < clicked.size(); ++i)
        QVERIFY(ClickRow(view, clicked[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier));
    // Makes sure that the clicks selected what they should before anything changes, so a later
    // mismatch is due to the change.
    QCOMPARE(AllSelectedX(view).size(), clicked.size());
    // A copy to compare with. The selection is looked at only once the table differs from it, or
    // the check could pass on the old rows.
    const table::Table before = t->Current();
    if (change.startsWith("zoom ")) {
        QVERIFY(d.ZoomTo(change.mid(5).toDouble()));
    } else if (change == "replot") {
        d.TypeAndReplot({"2"});
    } else if (change == "keep") {
        QVERIFY(d.Menu({"View", "Keep Curve"}));
    } else if (change.startsWith("step ")) {
        auto* step = t->findChild<QLineEdit*>("tableStep");
        QTest::mouseClick(step, Qt::LeftButton);
        QTest::keyClicks(step, change.mid(5));
    }
    QTRY_VERIFY(t->Current() != before);
    QCOMPARE(AllSelectedX(view), selected);
    // The clicks land in column 1, so the current index may be there; its sibling in column 0
    // holds the x.
    QCOMPARE(view->currentIndex().siblingAtColumn(0).data().toString(), current);
}

void TableWindowTest::screenReaderReadsRows_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("heard");
    QTest::newRow("sine") << "Sine" << QStringList{} << "40" << "x = 40, y = 3.2";
    QTest::newRow("sine's maximum") << "Sine" << QStringList{} << "90" << "x = 90, y = 5.0, Maximum";
    QTest::newRow("tangent's pole") << "Tangent" << QStringList{} << "90" << "x = 90, y = undefined, Pole";
    // A circle of radius 3 about the origin has two values at 2: the square root of 9 - 4 is
    // 2.236, so 2.2 and -2.2, each with a name of its own.
    QTest::newRow("circle") << "Circle" << QStringList{"3", "0", "0"} << "2.0" << "x = 2.0, y1 = 2.2, y2 = -2.2";
}

void TableWindowTest::screenReaderReadsRows()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(QString, x);
    QFETCH(QString, heard);
    Driver d;
    QVERIFY(d.Choose(topic));
    if (!typed.isEmpty())
        d.TypeAndReplot(typed);
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    QTableView* view = View(t);
    const int row = RowOf(t->Current(), x);
    // Greater than 0 and not just found: the test below starts from the row above, so the first
    // row would not do.
    QVERIFY(row > 0);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), static_cast<int>(t->Current().rows.size()));
    // Each cell is named with its whole row, so the reader says the same whichever column the
    // focus is in.
    for (int column = 0; column < t->Current().ColumnCount(); ++column)
        QCOMPARE(table->tableInterface()->cellAt(row, column)->text(QAccessible::Name), heard);
    // Down from the row above: the focus, and what is read, is the row.
    view->setCurrentIndex(view->model()->index(row - 1, 0));
    // A real key press, so that the view moves its current index by itself and focusChild() has to
    // follow it.
    QTest::keyClick(view, Qt::Key_Down);
    QAccessibleInterface* focused = table->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), heard);
}

void TableWindowTest::typedSpacing()
{
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    auto* start = t->findChild<QLineEdit*>("tableStart");
    auto* step = t->findChild<QLineEdit*>("tableStep");
    // While nothing is typed, the boxes show the start and the step in use.
    QCOMPARE(start->placeholderText(), QStringLiteral("-360 degrees"));
    QCOMPARE(step->placeholderText(), QStringLiteral("20 degrees"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClicks(start, "0");
    QTest::mouseClick(step, Qt::LeftButton);
    QTest::keyClicks(step, "15");
    // 5 sin 45 = 3.5355; the rows from 0 on, 15 degrees apart, and the key
    // points in view on rows of their own.
    QTRY_COMPARE(Shown(View(t), "45"), QStringLiteral("3.5"));
    QCOMPARE(Shown(View(t), "15"), QStringLiteral("1.3"));
    // 20 is no multiple of 15, and -20 below lies left of the start, so neither has a row.
    QCOMPARE(Shown(View(t), "20"), QStringLiteral("(no row)"));
    QCOMPARE(Shown(View(t), "-20"), QStringLiteral("(no row)"));
    // The maximum at -270 is left of the start at 0 and keeps its row all the same, because it is
    // a key point in view.
    QCOMPARE(Shown(View(t), "-270", 2), QStringLiteral("Maximum"));
    // A step that is no number is the grid's again.
    QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(step, "x");
    // The step is 20 again and the start still 0, which brings back the row at 20: 5 sin 20 =
    // 1.71.
    QTRY_COMPARE(Shown(View(t), "20"), QStringLiteral("1.7"));
}

void TableWindowTest::exportWritesCsv_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << "new" << true;
    // The old file is far longer than the table, so any of it left behind would show up after the
    // last row.
    QTest::newRow("an old file, replaced whole") << "old" << true;
    // Opening a pipe for writing waits until someone reads it, and nobody does here, which is why
    // the test runs under a HangGuard.
    QTest::newRow("a pipe") << "fifo" << false;
    // (A folder's name opens the folder in the dialog: it is never chosen.)
    QTest::newRow("a link to nothing") << "dangling" << false;
}

void TableWindowTest::exportWritesCsv()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    Driver d;
    QVERIFY(d.Choose("Sine"));
    table::TableWindow* t = Open(d);
    QVERIFY(t);
    QTemporaryDir folder;
    const QString file = folder.filePath("values.csv");
    const QByteArray path = QFile::encodeName(file);
    if (kind == "old")
        QVERIFY(WriteBytes(file, QByteArray(100000, 'o')));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    else if (kind == "dangling")
        QCOMPARE(::symlink("nowhere.csv", path.constData()), 0);
    QString message;
    // Set up before the click, because the dialogs are modal and have to be answered while the
    // click is still being handled.
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              QCOMPARE(dialog->nameFilters(), QStringList{"CSV table (*.csv)"});
                              // No picture choices for a table.
                              QVERIFY(!dialog->findChild<QCheckBox*>(ui::kInkSaverChoice)->isVisible());
                              dialog->setDirectory(folder.path());
                              dialog->findChild<QLineEdit*>("fileNameEdit")->setText("values.csv");
                              // accept() is protected in QFileDialog but public in QDialog, hence
                              // the cast. It is virtual, so the file dialog's own version still
                              // runs.
                              static_cast<QDialog*>(dialog)->accept();
                          }},
                         {&QMessageBox::staticMetaObject, ReplaceThenRead(message)}});
    HangGuard guard;
    // The name of the data row, to tell which kind of file the export hung on.
    guard.Arm(QString::fromLatin1(QTest::currentDataTag()));
    QTest::mouseClick(t->findChild<QPushButton*>("tableExport"), Qt::LeftButton);
    guard.Disarm();
    QTRY_VERIFY(driver.handled >= 1);
    if (written) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const QByteArray csv = ReadAll(file);
        QCOMPARE(csv, t->Current().Csv());
        // -360 is both a root and an inflection. The two names are joined with a comma, so that
        // cell is quoted, and a row without a key point ends in a bare comma.
        QVERIFY(csv.startsWith("x,y,Key point\n-360,0.0,\"Root, Inflection\"\n-340,1.7,\n"));
        QVERIFY(csv.contains("\n90,5.0,Maximum\n"));
    } else {
        QVERIFY2(message.contains(file), qPrintable(message));
        // isFile() follows links, so for the link to nothing it would turn true if the export had
        // created nowhere.csv through it. For the pipe it shows that no ordinary file took its
        // place.
        QCOMPARE(QFileInfo(file).isFile(), false);
    }
    QVERIFY(t->isVisible());
}

void TableWindowTest::handoutCarriesTable_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::newRow("with the table") << true;
    QTest::newRow("without") << false;
}

void TableWindowTest::handoutCarriesTable()
{
    QFETCH(bool, withTable);
    // The PDF is read back with an outside tool; where it is missing the test is skipped and does
    // not fail.
    if (!HaveTool("pdftotext"))
        QSKIP("pdftotext (poppler-utils) is not installed");
    Driver d;
    QVERIFY(d.Choose("Sine"));
    QVERIFY(Open(d));
    d.w().activateWindow();
    QTemporaryDir folder;
    bool offeredOn = false;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* dialog = static_cast<QFileDialog*>(modal);
                              auto* choice = dialog->findChild<QCheckBox*>(ui::kTableChoice);
                              QVERIFY(choice);
                              // Read before the next line sets the box, since the state it was
                              // offered in is part of the test.
                              offeredOn = choice->isChecked();
                              choice->setChecked(withTable);
                              dialog->setDirectory(folder.path());
                              dialog->findChild<QLineEdit*>("fileNameEdit")->setText("sine");
                              static_cast<QDialog*>(dialog)->accept();
                          }}});
    QVERIFY(ClickFileEntry(d.w(), "Export Handout..."));
    QCOMPARE(driver.handled, 1);
    // On at first while the table is shown.
    QVERIFY(offeredOn);
    // With -layout the cells of a table row stay on one line of text, which the patterns below
    // need; the final "-" sends the text to standard output.
    const std::optional<QString> text = RunTool("pdftotext", {"-layout", folder.filePath("sine.pdf"), "-"});
    QVERIFY(text);
    QCOMPARE(text->contains("Table of Values"), withTable);
    // The row at -90 cannot match by mistake: its value is -5.0, and the pattern wants the 5
    // straight after the spaces.
    const QRegularExpression maximum(QStringLiteral("\\b90\\s+5\\.0\\s+Maximum\\b"));
    // Matches the row of the maximum at -270. There is no \b in front, as there is no word
    // boundary between a space and a minus sign.
    const QRegularExpression pole(QStringLiteral("-270\\s+5\\.0\\s+Maximum\\b"));
    // Without the table neither row may be found, which shows that the text matched comes from the
    // table and not from the plot's labels.
    QCOMPARE(maximum.match(*text).hasMatch(), withTable);
    QCOMPARE(pole.match(*text).hasMatch(), withTable);
}

// Makes the QApplication and runs the slots. The .moc file is included below because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TableWindowTest)
#include "test_table_window.moc"
