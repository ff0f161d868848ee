// Edit > Undo, Redo and Reset Coefficients on a shown window: the keys
// pressed where the keyboard's input goes, the menu opened as a popup, the
// picture after going back compared with a grab taken when it was on show.
#include "Driver.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

void Press(Driver& d, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d.w();
    QTest::keyClick(target, key, modifiers);
}

void Undo(Driver& d) { Press(d, Qt::Key_Z, Qt::ControlModifier); }

// Whether an entry of the Edit menu is enabled, read from the menu opened.
bool Enabled(Driver& d, const QString& caption)
{
    if (!OpenMenuPath(d.w(), {QStringLiteral("Edit")}))
        return false;
    const QAction* action = MenuAction(d.w(), {QStringLiteral("Edit"), caption});
    const bool enabled = action && action->isEnabled();
    CloseMenus();
    // The keys that follow go to the window again.
    d.w().activateWindow();
    return QTest::qWaitForWindowActive(&d.w()) && enabled;
}

// The changes a user makes, each from Sine as chosen (Own Function's from
// the typed function as chosen).
enum class Change { Coefficient, Topic, Zoom, ClearOption, PlotOption, Keep, ClearKept, Function, Degrees, Reset };

void Make(Driver& d, Change change)
{
    switch (change) {
    case Change::Coefficient:
        d.TypeAndReplot({QStringLiteral("2"), QStringLiteral("3")});
        break;
    case Change::Topic:
        QVERIFY(d.Choose(QStringLiteral("Ellipse")));
        break;
    case Change::Zoom:
        QVERIFY(d.ZoomTo(2.0));
        break;
    case Change::ClearOption:
        d.ClearBeforePlot(false);
        break;
    case Change::PlotOption:
        d.PlotOnChange(true);
        break;
    case Change::Keep:
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Keep Curve")}));
        break;
    case Change::ClearKept:
        QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Clear Kept Curves")}));
        break;
    case Change::Function:
        d.TypeFunction(QStringLiteral("a x^2 + b"));
        break;
    case Change::Degrees:
        d.Degrees(true);
        break;
    case Change::Reset:
        QVERIFY(d.Menu({QStringLiteral("Edit"), QStringLiteral("Reset Coefficients")}));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoEachChange_data();
    void undoAndRedoEachChange();
    void entriesGreyedWhenNothingToDo();
    void animationIsOneChange();
    void deepAndBounded();
    void newChangeClearsRedo();
    void typedTextIsNoChange();
    void resetGreyedForExamplesAndHelp_data();
    void resetGreyedForExamplesAndHelp();
    void screenReaderHearsWhatWasUndone();
    void newLessonForgets();
    void editOpensWithD();
};

void TestUndo::undoAndRedoEachChange_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("typed"); // typed and replotted before the change
    QTest::addColumn<bool>("keptFirst");  // the curve kept before that
    QTest::addColumn<Change>("change");
    QTest::addColumn<Qt::Key>("redo"); // with Ctrl, and Shift for Z

    const QStringList none;
    QTest::newRow("coefficient") << "Sine" << none << false << Change::Coefficient << Qt::Key_Z;
    QTest::newRow("topic") << "Sine" << QStringList{"4"} << false << Change::Topic << Qt::Key_Y;
    QTest::newRow("zoom") << "Sine" << none << false << Change::Zoom << Qt::Key_Z;
    QTest::newRow("clear before plot") << "Sine" << none << false << Change::ClearOption << Qt::Key_Y;
    QTest::newRow("plot on change") << "Sine" << none << false << Change::PlotOption << Qt::Key_Z;
    QTest::newRow("curve kept") << "Sine" << none << false << Change::Keep << Qt::Key_Z;
    QTest::newRow("kept curves cleared") << "Sine" << QStringList{"2"} << true << Change::ClearKept << Qt::Key_Y;
    QTest::newRow("typed function") << "OwnFunction" << none << false << Change::Function << Qt::Key_Y;
    QTest::newRow("degrees") << "OwnFunction" << none << false << Change::Degrees << Qt::Key_Z;
    QTest::newRow("reset coefficients") << "Parabola" << QStringList{"3", "1", "2"} << false << Change::Reset
                                        << Qt::Key_Y;
}

void TestUndo::undoAndRedoEachChange()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, typed);
    QFETCH(bool, keptFirst);
    QFETCH(Change, change);
    QFETCH(Qt::Key, redo);
    Driver d;
    QVERIFY(d.Choose(topic));
    if (keptFirst)
        Make(d, Change::Keep);
    if (!typed.isEmpty())
        d.TypeAndReplot(typed);
    const model::Session before = d.Session();
    const QImage beforePicture = d.Picture();
    Make(d, change);
    // A curve kept is drawn over the picture as it is; shown again, under
    // the curve plotted, as every replot draws it. The replot is no change.
    if (change == Change::Keep)
        d.Replot();
    QVERIFY(Enabled(d, QStringLiteral("Undo")));
    const model::Session after = d.Session();
    const QImage afterPicture = d.Picture();
    QVERIFY(after != before);

    Undo(d);
    QCOMPARE(d.Session().coefficients, before.coefficients);
    QCOMPARE(d.Session().topic, before.topic);
    QCOMPARE(d.Session().zoom, before.zoom);
    QCOMPARE(d.Session().kept, before.kept);
    QCOMPARE(d.Session().function, before.function);
    QCOMPARE(d.Session().degrees, before.degrees);
    QCOMPARE(d.Session().clearBeforePlot, before.clearBeforePlot);
    QCOMPARE(d.Session().plotOnChange, before.plotOnChange);
    QCOMPARE(d.Picture(), beforePicture);
    // Back to what was typed or kept before, or to the topic as chosen.
    QCOMPARE(Enabled(d, QStringLiteral("Undo")), !typed.isEmpty() || keptFirst);
    QVERIFY(Enabled(d, QStringLiteral("Redo")));

    Press(d, redo, redo == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(d.Session().coefficients, after.coefficients);
    QCOMPARE(d.Session().topic, after.topic);
    QCOMPARE(d.Session().kept, after.kept);
    QCOMPARE(d.Session().zoom, after.zoom);
    QCOMPARE(d.Picture(), afterPicture);
    QVERIFY(!Enabled(d, QStringLiteral("Redo")));
}

void TestUndo::entriesGreyedWhenNothingToDo()
{
    Driver d;
    for (const char* caption : {"Undo", "Redo", "Reset Coefficients"})
        QVERIFY2(!Enabled(d, QString::fromLatin1(caption)), caption);
    // The keys do nothing either.
    Undo(d);
    QVERIFY(d.Session().topic.isEmpty());
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    QVERIFY(!Enabled(d, QStringLiteral("Undo")));
    QVERIFY(Enabled(d, QStringLiteral("Reset Coefficients")));
    // In a coefficient's box, Ctrl+Z is the box's own while there is
    // nothing to undo: the text typed goes back, nothing else.
    d.Type(0, QStringLiteral("8"));
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("5"));
    QCOMPARE(d.Session().topic, QStringLiteral("Sine"));
}

void TestUndo::animationIsOneChange()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    d.TypeAndReplot({QStringLiteral("2")});
    const QImage before = d.Picture();
    QVERIFY(d.Menu({QStringLiteral("View"), QStringLiteral("Animate"), QStringLiteral("a")}));
    teach::TeachingTools* tools = teach::TeachingToolsOf(d.w());
    QVERIFY(tools->animator.Running());
    int frames = 0;
    QObject::connect(&tools->animator, &teach::Animator::Stepped, &d.w(), [&frames] { ++frames; });
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 8, 10000);
    tools->animator.Stop();
    QVERIFY(d.SlotText(0) != QStringLiteral("2"));
    // One press goes back to before the animation, a second to Sine as
    // chosen.
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("2"));
    QVERIFY(!tools->animator.Running());
    QCOMPARE(d.Picture(), before);
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("5"));
    QVERIFY(!Enabled(d, QStringLiteral("Undo")));
}

void TestUndo::deepAndBounded()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    // Sine as chosen, then 210 values of a: the oldest set-ups go past the
    // bound, the latest 200 stay.
    constexpr int kChanges = 210;
    for (int i = 1; i <= kChanges; ++i)
        d.TypeAndReplot({QString::number(i)});
    int undone = 0;
    while (Enabled(d, QStringLiteral("Undo")) && undone < kChanges + 5) {
        Undo(d);
        ++undone;
    }
    QCOMPARE(undone, 199);
    QCOMPARE(d.SlotText(0), QString::number(kChanges - 199));
    for (int i = 0; i < undone; ++i)
        Press(d, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(d.SlotText(0), QString::number(kChanges));
    QVERIFY(!Enabled(d, QStringLiteral("Redo")));
}

void TestUndo::newChangeClearsRedo()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    d.TypeAndReplot({QStringLiteral("2")});
    d.TypeAndReplot({QStringLiteral("3")});
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("2"));
    QVERIFY(Enabled(d, QStringLiteral("Redo")));
    QVERIFY(d.ZoomTo(0.5));
    QVERIFY(!Enabled(d, QStringLiteral("Redo")));
    // Back through the zoom to a = 2, then to Sine as chosen: a = 3 is gone.
    Undo(d);
    QCOMPARE(d.Session().zoom, 1.0);
    QCOMPARE(d.SlotText(0), QStringLiteral("2"));
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("5"));
}

void TestUndo::typedTextIsNoChange()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    const QImage chosen = d.Picture();
    // Typed, not replotted: nothing to undo yet.
    d.Type(0, QStringLiteral("7"));
    QVERIFY(!Enabled(d, QStringLiteral("Undo")));
    // A change made now keeps the slots as plotted.
    d.PlotOnChange(true);
    QVERIFY(Enabled(d, QStringLiteral("Undo")));
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("5"));
    QCOMPARE(d.Picture(), chosen);
    Press(d, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(d.Session().plotOnChange);
    QCOMPARE(d.SlotText(0), QStringLiteral("5"));
}

void TestUndo::resetGreyedForExamplesAndHelp_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("function") << "Ellipse" << true;
    QTest::newRow("typed function") << "OwnFunction" << true;
    QTest::newRow("example") << "Globe" << false;
    QTest::newRow("help") << "Theory" << false;
}

void TestUndo::resetGreyedForExamplesAndHelp()
{
    QFETCH(QString, topic);
    QFETCH(bool, enabled);
    Driver d;
    QVERIFY(d.Choose(topic));
    QCOMPARE(Enabled(d, QStringLiteral("Reset Coefficients")), enabled);
}

void TestUndo::screenReaderHearsWhatWasUndone()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    d.TypeAndReplot({QStringLiteral("2")});
    QSignalSpy spoken(d.w().findChild<speech::Speaker*>(), &speech::Speaker::Spoken);
    auto heard = [&spoken](const QString& message) {
        for (const QList<QVariant>& said : spoken)
            if (said.first().toString() == message)
                return true;
        return false;
    };
    Undo(d);
    QTRY_VERIFY(heard(QStringLiteral("Undo: Sine, a = 5, b = 1, c = 0")));
    Press(d, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(heard(QStringLiteral("Redo: Sine, a = 2, b = 1, c = 0")));
    QVERIFY(d.Menu({QStringLiteral("Edit"), QStringLiteral("Reset Coefficients")}));
    QTRY_VERIFY(heard(QStringLiteral("Coefficients reset: Sine, a = 5, b = 1, c = 0")));
}

void TestUndo::newLessonForgets()
{
    Driver d;
    QVERIFY(d.Choose(QStringLiteral("Sine")));
    d.TypeAndReplot({QStringLiteral("2")});
    QVERIFY(Enabled(d, QStringLiteral("Undo")));
    QVERIFY(d.Menu({QStringLiteral("File"), QStringLiteral("New Lesson")}));
    QTRY_VERIFY(!Enabled(d, QStringLiteral("Undo")));
    // What is on show is where a new history begins.
    d.TypeAndReplot({QStringLiteral("3")});
    Undo(d);
    QCOMPARE(d.SlotText(0), QStringLiteral("2"));
    QVERIFY(!Enabled(d, QStringLiteral("Undo")));
}

void TestUndo::editOpensWithD()
{
    Driver d;
    for (const auto& [key, title] : {std::pair{Qt::Key_D, "Edit"}, std::pair{Qt::Key_E, "Examples"}}) {
        QTest::keyClick(&d.w(), key, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QString::fromLatin1(title));
        CloseMenus();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
