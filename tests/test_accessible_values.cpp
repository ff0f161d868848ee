// What a screen reader reads as the value of a coefficient's scroll bar: the
// number its text box shows, not the bar's position.
#include "Driver.h"
#include "HangGuard.h"
#include "OutputTesting.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

namespace {

// Qt's accessibility cache owns the interface, so callers never delete it. It can be null, which
// is why most callers check it before use.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A text read as a screen reader reads the line it presents: run of
// attributes by run of attributes from the start to the character count,
// runs with the same attributes joined into one.
QString ReadByRuns(QAccessibleTextInterface* text)
{
    QString read;
    const int count = text->characterCount();
    int joinedStart = 0;
    int joinedEnd = 0;
    QString joinedAttributes;
    // An empty text skips the loop, and the final read from 0 to 0 gives an empty string.
    for (int offset = 0; offset < count;) {
        int start = -1;
        int end = -1;
        const QString attributes = text->attributes(offset, &start, &end);
        // At offset 0 there is no earlier run to write out. Later, a change of attributes writes
        // out the joined range and opens the next one, no earlier than the offset reached, so that
        // a run reported as starting further back is not read twice.
        if (offset > 0 && attributes != joinedAttributes) {
            read += text->text(joinedStart, joinedEnd);
            joinedStart = std::max(start, offset);
        }
        joinedAttributes = attributes;
        joinedEnd = end;
        // Moves on by at least one character even when the reported end is not past the offset;
        // otherwise the loop would never finish.
        offset = std::max(end, offset + 1);
    }
    return read + text->text(joinedStart, joinedEnd);
}

// What the text interface answers where a screen reader asks at the very
// end of a text: no character, but the last word, sentence and line, ending
// there. Each answer is checked against the text itself.
QString UnitsAtTheEnd(QAccessibleTextInterface* text)
{
    const QString all = text->text(0, text->characterCount());
    const int count = static_cast<int>(all.size());
    QStringList faults;
    for (const auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                            QAccessible::LineBoundary}) {
        int start = -1;
        int end = -1;
        const QString at = text->textAtOffset(count, type, &start, &end);
        // An empty answer is right only for the character unit or an empty text. The check below
        // faults both an unexpected text and a missing one.
        const bool none = count == 0 || type == QAccessible::CharBoundary;
        // In "2 and 3. Then 4" (15 characters) the last word must come back as "4" with start 14
        // and end 15, the same slice that mid(14, 1) cuts from the whole text.
        if (end != count || start < 0 || start > end || at != all.mid(start, end - start) || none != at.isEmpty())
            faults << QStringLiteral("at end, unit %1: '%2' (%3, %4)").arg(type).arg(at).arg(start).arg(end);
        // The search begins where the last unit began. start is passed by value as the offset
        // before the call overwrites it. An empty answer passes here if its range is valid, since
        // a text such as "7" has no earlier word.
        const QString before = text->textBeforeOffset(start, type, &start, &end);
        if (end > count || start < 0 || start > end || before != all.mid(start, end - start))
            faults << QStringLiteral("before the last, unit %1: '%2' (%3, %4)").arg(type).arg(before).arg(start).arg(end);
        const QString after = text->textAfterOffset(count, type, &start, &end);
        if (!after.isEmpty())
            faults << QStringLiteral("after the end, unit %1: '%2'").arg(type).arg(after);
    }
    // Empty when nothing was wrong, so callers compare with an empty string and a failure prints
    // all the faults at once.
    return faults.join(QStringLiteral("; "));
}

// A value as a screen reader writes it, reading no text: with as many
// decimals as the smallest step has (Orca's rule).
QString AsAScreenReaderWrites(QAccessibleValueInterface* value)
{
    const double current = value->currentValue().toDouble();
    const double step = value->minimumStepSize().toDouble();
    // A step of 0.1 gives 1 decimal; 0.0002 gives 3.7, rounded up to 4; a step of 1 or more gives
    // none. With no step, only values between -1 and 1 get a decimal.
    const int decimals = step != 0.0 ? static_cast<int>(std::ceil(std::max(0.0, -std::log10(step))))
                                     : (std::abs(current) < 1.0 ? 1 : 0);
    return QString::number(current, 'f', decimals);
}

} // namespace

class AccessibleValuesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scrollBarValueIsTheCoefficient_data();
    void scrollBarValueIsTheCoefficient();
    void scrollBarValueFollowsAnAnimation();
    void textBoxReadsItsWholeValue_data();
    void textBoxReadsItsWholeValue();
    void exportFileNameReadsWhole();

private:
    // Made afresh by init() and dropped by cleanup() around each data row, so no row starts from
    // the topic, texts or focus that another left behind.
    std::unique_ptr<Driver> f_;
};

void AccessibleValuesTest::init()
{
    f_ = std::make_unique<Driver>();
}

void AccessibleValuesTest::cleanup()
{
    f_.reset();
}

void AccessibleValuesTest::scrollBarValueIsTheCoefficient_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    // 0 stands for no key: the value is then read just as choosing the topic left it.
    QTest::addColumn<int>("key");
    // Kept as text, because "7" and "7.0" are the same number but are not read out the same.
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ellipse a as chosen") << "Ellipse" << 0 << 0 << "7";
    QTest::newRow("Ellipse a one step up") << "Ellipse" << 0 << int(Qt::Key_Right) << "7.1";
    QTest::newRow("Ellipse b a large step down") << "Ellipse" << 1 << int(Qt::Key_PageDown) << "4";
    QTest::newRow("Sine c in degrees") << "Sine" << 2 << int(Qt::Key_Right) << "2";
    QTest::newRow("Sine a at its lowest") << "Sine" << 0 << int(Qt::Key_Home) << "-30";
    QTest::newRow("Parabola a, hundredths, one step up") << "Parabola" << 0 << int(Qt::Key_Right) << "0.11";
    // The finest step in the table: 0.0162 is position 81 times 0.0002, and needs all four
    // decimals to be told from its neighbours.
    QTest::newRow("Mirror, steps of 0.0002") << "Mirror" << 0 << int(Qt::Key_Right) << "0.0162";
}

void AccessibleValuesTest::scrollBarValueIsTheCoefficient()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QVERIFY(f_->Choose(topic));
    ui::ScrollBar* bar = f_->Bar(slot);
    // Reaches the bar as a keyboard user does, which also requires the bar to follow its box in
    // the tab order.
    QTest::mouseClick(f_->Box(slot), Qt::LeftButton);
    QTest::keyClick(f_->Box(slot), Qt::Key_Tab);
    QTRY_VERIFY(bar->hasFocus());
    if (key != 0)
        QTest::keyClick(bar, static_cast<Qt::Key>(key));
    // Settles first that the key had the expected effect on the box, so that a later mismatch lies
    // in what the bar reports.
    QCOMPARE(f_->Box(slot)->text(), shown);
    QAccessibleInterface* access = Accessible(bar);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::ScrollBar);
    QCOMPARE(access->text(QAccessible::Value), shown);
    QAccessibleValueInterface* value = access->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), shown.toDouble());
    // Read with the box's decimals, not the step's ("7", not "7.0").
    QCOMPARE(AsAScreenReaderWrites(value), shown);
    // The range is in the units of a step.
    const double step = bar->UnitsPerStep();
    // QCOMPARE allows doubles a small relative difference, so a product such as 71 * 0.1 still
    // matches 7.1.
    QCOMPARE(value->currentValue().toDouble(), bar->value() * step);
    QCOMPARE(value->minimumValue().toDouble(), bar->minimum() * step);
    QCOMPARE(value->maximumValue().toDouble(), bar->maximum() * step);
}

void AccessibleValuesTest::scrollBarValueFollowsAnAnimation()
{
    QVERIFY(f_->Choose(QStringLiteral("Ellipse")));
    QVERIFY(f_->Menu({"View", "Animate", "a"}));
    ui::ScrollBar* bar = f_->Bar(0);
    QAccessibleValueInterface* value = Accessible(bar)->valueInterface();
    QVERIFY(value);
    QStringList seen;
    // Reads the value inside the change signal, as a screen reader would on being told of the
    // change, and not after the animation has moved on.
    QObject::connect(bar, &ui::ScrollBar::Changed, bar, [&] {
        seen << Accessible(bar)->text(QAccessible::Value);
    });
    QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 3; }, 5000));
    // Stopped before the comparison, so that the box and the bar stay at one final value while
    // both are read.
    QVERIFY(f_->Menu({"View", "Animate", "Stop Animation"}));
    const QString box = f_->Box(0)->text();
    QCOMPARE(Accessible(bar)->text(QAccessible::Value), box);
    QCOMPARE(value->currentValue().toDouble(), box.toDouble());
    // The values passed on the way are not predictable, so they are only held to the range of -30
    // to 30.
    for (const QString& said : seen)
        QVERIFY2(std::abs(said.toDouble()) <= 30.0, qPrintable(said));
}

void AccessibleValuesTest::textBoxReadsItsWholeValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("two digits") << "29";
    QTest::newRow("a negative fraction") << "-0.5";
    QTest::newRow("one digit") << "7";
    QTest::newRow("empty") << "";
    // Several words and two sentences make the units differ at the end: the last word is "4",
    // while the last sentence starts at "Then".
    QTest::newRow("words and a sentence") << "2 and 3. Then 4";
}

void AccessibleValuesTest::textBoxReadsItsWholeValue()
{
    QFETCH(QString, typed);
    QVERIFY(f_->Choose(QStringLiteral("Ellipse")));
    f_->Type(0, typed);
    // Away and back by the keyboard: the box takes the focus with its text
    // selected, as a screen reader then finds it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus widget is asked for again because the Tab has just moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(box);
    QCOMPARE(box->text(), typed);
    QAccessibleInterface* access = Accessible(box);
    QVERIFY(access);
    // The name proves that the focus came back to the first box and not to some other line edit.
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Coefficient a"));
    QCOMPARE(access->text(QAccessible::Value), typed);
    QAccessibleTextInterface* text = access->textInterface();
    QVERIFY(text);
    // An empty box has nothing to select, so it must report no selection at all, not one of zero
    // length.
    QCOMPARE(text->selectionCount(), typed.isEmpty() ? 0 : 1);
    QCOMPARE(ReadByRuns(text), typed);
    HangGuard guard;
    guard.Arm(QStringLiteral("the units at the end of '%1'").arg(typed));
    QCOMPARE(UnitsAtTheEnd(text), QString());
    guard.Disarm();
}

void AccessibleValuesTest::exportFileNameReadsWhole()
{
    QVERIFY(f_->Choose(QStringLiteral("Sine")));
    QString read;
    QString offered;
    HangGuard guard;
    // Set up before the menu entry is chosen, so that the handler is ready when the dialog
    // appears.
    DialogDriver driver({{&QFileDialog::staticMetaObject, [&](QWidget* modal) {
                              // The object name Qt gives the name field in its own file dialog. If
                              // it is not found, offered stays empty and the test fails below.
                              auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                              if (name) {
                                  offered = name->text();
                                  guard.Arm(QStringLiteral("the units of the file name '%1'").arg(offered));
                                  if (QAccessibleTextInterface* text = Accessible(name)->textInterface())
                                      read = ReadByRuns(text) + QLatin1Char('|') + UnitsAtTheEnd(text);
                                  guard.Disarm();
                              }
                              // Runs whether or not the field was found, so the dialog is closed
                              // in both cases and no picture is exported.
                              static_cast<QDialog*>(modal)->reject();
                          }}});
    QVERIFY(f_->Menu({QStringLiteral("File"), QStringLiteral("Export Picture...")}));
    QCOMPARE(driver.handled, 1);
    QVERIFY(!offered.isEmpty());
    // Nothing may follow the bar character, since UnitsAtTheEnd() returns an empty string when it
    // finds no fault. Without a text interface, read stays empty and this fails too.
    QCOMPARE(read, offered + QLatin1Char('|'));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(AccessibleValuesTest)
#include "test_accessible_values.moc"
