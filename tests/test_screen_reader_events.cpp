// What the window sends a screen reader, recorded as the toolkit hands it
// to the screen reader's side, on an X server and accessibility bus of the
// test's own: each printed text described once it is whole, not run by
// run; no report of a selection lost as the focus leaves a text; the export
// dialog's Picture and Size choices said as they are reached and changed.
#include "Driver.h"
#include "OutputTesting.h"
#include "ui/OutputDialogs.h"

#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

// Tells whether the caller has to stop. qSkip only records the skip and doesn't leave the test,
// and the QSKIP macro would return from this helper alone, so each test returns by itself when
// this gives true.
bool SkipWhereUnusable()
{
    if (const std::optional<QString> why = PrivateAccessibilityBus::Unusable()) {
        QTest::qSkip(qPrintable(*why), __FILE__, __LINE__);
        return true;
    }
    return false;
}

// Long enough for the printing in hand to be reported and the speaker to
// have said what it says.
void LetSettle()
{
    // qWait keeps the event loop running while it waits, so timers and queued events are still
    // handled. A plain sleep would hold them back until after the recording was looked at.
    QTest::qWait(600);
}

// The focus moved on by Tab until the widget named has it, recording what
// the last Tab sent; false when it never gets there.
bool TabTo(QWidget* within, const QString& name, std::optional<ScreenReaderEvents>& events)
{
    // The focus is looked at before each Tab, so a widget that has it already gets no key and
    // events stays as the caller left it. The bound ends the walk where the Tab order goes round
    // without meeting the name.
    for (int step = 0; step < 30; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName() == name)
            return true;
        // A new recorder for each Tab throws away what the earlier ones heard. When the name is
        // reached, events holds only what was sent by the Tab that got there.
        events.emplace();
        QTest::keyClick(focus ? focus : within, Qt::Key_Tab);
    }
    return false;
}

} // namespace

// The test library runs the private slots as tests. One ending in _data fills a table first, and
// the test of the same name then runs once for each row, fetching its columns by name.
class ScreenReaderEventsTest : public QObject {
    Q_OBJECT
private slots:
    void printedTextsAreDescribedOnceWhole_data();
    void printedTextsAreDescribedOnceWhole();
    void leavingATextBoxLeavesItsSelectionUntold_data();
    void leavingATextBoxLeavesItsSelectionUntold();
    void exportFileNameLeftUntold();
    void exportChoicesAreSaid_data();
    void exportChoicesAreSaid();
};

// Each row is a change of topic. The first topic is shown and settled before recording starts, so
// only the printing of the second is judged.
void ScreenReaderEventsTest::printedTextsAreDescribedOnceWhole_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("Sine to Ellipse") << "Sine" << "Ellipse";
    QTest::newRow("Ellipse to Polynomial") << "Ellipse" << "Polynomial";
    QTest::newRow("Polynomial to Sine") << "Polynomial" << "Sine";
    QTest::newRow("Ellipse to Orbits") << "Ellipse" << "Orbits";
    QTest::newRow("Sine to Globe") << "Sine" << "Globe";
}

void ScreenReaderEventsTest::printedTextsAreDescribedOnceWhole()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    if (SkipWhereUnusable())
        return;
    Driver d;
    QVERIFY(d.Choose(from));
    LetSettle();
    // The recorder starts after the first topic has settled. Made any earlier, it could count a
    // description belonging to that topic and find two where one is expected.
    ScreenReaderEvents events;
    QVERIFY(d.Choose(to));
    LetSettle();
    const ui::Surface* theory = d.TheoryText();
    // Without some printed text the comparison of description and text further down would hold for
    // two empty strings and prove nothing about the theory.
    QVERIFY(theory->PrintedRuns().size() > 0);
    // The theory text must be described exactly once. The other surfaces may print nothing new on
    // a change of topic, so the loop below allows them none or one.
    QCOMPARE(events.Count(theory, QAccessible::DescriptionChanged), 1);
    for (const ui::Surface* surface : d.w().findChildren<ui::Surface*>()) {
        const int described = events.Count(surface, QAccessible::DescriptionChanged);
        QVERIFY2(described <= 1, qPrintable(QStringLiteral("%1 described %2 times")
                                                .arg(surface->accessibleName())
                                                .arg(described)));
        // The count alone would pass a surface described once but too early, with half its runs
        // printed. Comparing with the printed text shows that the one description was the whole.
        QCOMPARE(surface->accessibleDescription(), surface->PrintedRuns());
    }
}

// Slot is the index handed to Box, 0 for a and 1 for b. The keys cover leaving forwards and
// backwards.
void ScreenReaderEventsTest::leavingATextBoxLeavesItsSelectionUntold_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("key");
    QTest::newRow("a, Tab") << 0 << int(Qt::Key_Tab);
    QTest::newRow("a, Shift+Tab") << 0 << int(Qt::Key_Backtab);
    QTest::newRow("b, Tab") << 1 << int(Qt::Key_Tab);
}

void ScreenReaderEventsTest::leavingATextBoxLeavesItsSelectionUntold()
{
    QFETCH(int, slot);
    QFETCH(int, key);
    if (SkipWhereUnusable())
        return;
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Ellipse")));
    QLineEdit* box = d.Box(slot);
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    // Recording starts once the box has the focus, so whatever the click itself caused is left
    // out.
    ScreenReaderEvents events;
    // A selection the user makes is told.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(box->hasSelectedText());
    // Select All must be reported as running from 0 to the length of the text. This also shows
    // that selection events of this box reach the recorder, without which their absence later
    // would mean nothing.
    const auto selected = [&](const ScreenReaderEvents::Event& e) {
        return e.object == box && e.type == QAccessible::TextSelectionChanged && e.start == 0 &&
               e.end == box->text().size();
    };
    QVERIFY(std::any_of(events.events.begin(), events.events.end(), selected));
    // Shift+Tab arrives from a keyboard as Key_Backtab with Shift held, so the modifier is sent
    // along with that key.
    QTest::keyClick(box, static_cast<Qt::Key>(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(!box->hasFocus());
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next);
    // The newly focused widget must have been announced. That proves events were still being
    // recorded during the move for which no lost selection may appear.
    QVERIFY(events.Count(next, QAccessible::Focus) >= 1);
    // The selection it loses as the focus leaves is not.
    const auto lost = [&](const ScreenReaderEvents::Event& e) {
        // A selection that starts where it ends is empty, which is how its loss would be reported.
        return e.object == box && e.type == QAccessible::TextSelectionChanged && e.start == e.end;
    };
    QVERIFY(std::none_of(events.events.begin(), events.events.end(), lost));
    // The box really did drop its selection, so the silence is not due to the text having stayed
    // selected.
    QVERIFY(!box->hasSelectedText());
}

void ScreenReaderEventsTest::exportFileNameLeftUntold()
{
    if (SkipWhereUnusable())
        return;
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    // These start at values that fail the checks at the end. If the name box is missing or never
    // gets the focus, left stays false, told 0 and lost -1. The checks themselves stand outside
    // the lambda, where a failing one ends the test.
    bool left = false;
    int told = 0;
    int lost = -1;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                              if (name && QTest::qWaitFor([&] { return name->hasFocus(); }, 3000)) {
                                  name->selectAll();
                                  // Made after selectAll, so told counts only what the Tab brought
                                  // about.
                                  ScreenReaderEvents events;
                                  QTest::keyClick(name, Qt::Key_Tab);
                                  left = !name->hasFocus() && !name->hasSelectedText();
                                  told = static_cast<int>(events.events.size());
                                  lost = static_cast<int>(std::count_if(
                                      events.events.begin(), events.events.end(), [&](const auto& e) {
                                          return e.object == name && e.type == QAccessible::TextSelectionChanged &&
                                                 e.start == e.end;
                                      }));
                              }
                              // Outside the condition, so that the dialog is closed even when its
                              // name box was not found.
                              static_cast<QDialog*>(modal)->reject();
                          }}});
    QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("Export Picture...")}));
    QCOMPARE(driver.handled, 1);
    QVERIFY(left);
    // Something must have been heard, or a count of no lost selections would also come from a
    // recorder that hears nothing.
    QVERIFY(told > 0);
    QCOMPARE(lost, 0);
}

// A key of 0 means the choice is only reached; otherwise the key is pressed once it has the focus.
// An empty choice stands for the file type box, whose change alters what is said of Size.
void ScreenReaderEventsTest::exportChoicesAreSaid_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("said");
    const QString area = QString::fromLatin1(ui::kAreaChoice);
    const QString size = QString::fromLatin1(ui::kSizeChoice);
    QTest::newRow("Picture reached") << area << 0 << "Picture: Plot area and equations";
    QTest::newRow("Picture changed") << area << int(Qt::Key_Down) << "Picture: Whole window";
    QTest::newRow("Size reached") << size << 0 << "Size: 1 time";
    QTest::newRow("Size changed") << size << int(Qt::Key_Down) << "Size: 2 times";
    QTest::newRow("Size taken away by the file type") << "" << int(Qt::Key_Down) << "Size: not for this file type";
}

void ScreenReaderEventsTest::exportChoicesAreSaid()
{
    QFETCH(QString, choice);
    QFETCH(int, key);
    QFETCH(QString, said);
    if (SkipWhereUnusable())
        return;
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    // Lives outside the lambda because TabTo and the steps after it replace the recorder in place.
    std::optional<ScreenReaderEvents> events;
    QStringList heard;
    bool reached = false;
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              // The file type is the combo box the name's Tab goes to.
                              auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                              if (name && QTest::qWaitFor([&] { return name->hasFocus(); }, 3000)) {
                                  if (choice.isEmpty()) {
                                      QTest::keyClick(name, Qt::Key_Tab);
                                      reached = qobject_cast<QComboBox*>(QApplication::focusWidget()) != nullptr;
                                      // Drops what the Tab to the file type box said, so that only
                                      // the change of type is heard.
                                      events.emplace();
                                  } else {
                                      reached = TabTo(modal, choice, events);
                                  }
                                  if (reached && key != 0) {
                                      // Rows with a key test the change alone. What was said on
                                      // reaching the choice, such as "Size: 1 time", goes with the
                                      // old recorder, and "Size: 2 times" is left.
                                      events.emplace();
                                      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
                                  }
                                  QTest::qWait(100);
                                  // Taken before the dialog is rejected, so nothing sent by its
                                  // closing gets in.
                                  heard = events->Said();
                              }
                              static_cast<QDialog*>(modal)->reject();
                          }}});
    QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("Export Picture...")}));
    QCOMPARE(driver.handled, 1);
    QVERIFY(reached);
    // Said once, and nothing else.
    QCOMPARE(heard, QStringList{said});
}

// The server and the bus come before the application, which connects to its display while it is
// constructed. Locals are destroyed in reverse order, so the application is also gone before
// either of them stops.
int main(int argc, char* argv[])
{
    PrivateXServer server(QStringLiteral("1280x1024x24"));
    PrivateAccessibilityBus bus;
    QApplication app(argc, argv);
    ScreenReaderEventsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_reader_events.moc"
