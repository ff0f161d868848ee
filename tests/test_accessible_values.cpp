// What a screen reader reads as the value of a coefficient's scroll bar: the
// number its text box shows, not the bar's position.
#include "TestSupport.h"
#include "TopicPaths.h"

#include <QAccessible>
#include <QtTest>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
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

private:
    FunctionWindow& w() { return f_->w(); }
    std::unique_ptr<WindowFixture> f_;
};

void AccessibleValuesTest::init()
{
    f_ = std::make_unique<WindowFixture>();
    ShowAndActivate(w());
}

void AccessibleValuesTest::cleanup()
{
    f_.reset();
}

void AccessibleValuesTest::scrollBarValueIsTheCoefficient_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ellipse a as chosen") << "Ellipse" << 0 << 0 << "7";
    QTest::newRow("Ellipse a one step up") << "Ellipse" << 0 << int(Qt::Key_Right) << "7.1";
    QTest::newRow("Ellipse b a large step down") << "Ellipse" << 1 << int(Qt::Key_PageDown) << "4";
    QTest::newRow("Sine c in degrees") << "Sine" << 2 << int(Qt::Key_Right) << "2";
    QTest::newRow("Sine a at its lowest") << "Sine" << 0 << int(Qt::Key_Home) << "-30";
}

void AccessibleValuesTest::scrollBarValueIsTheCoefficient()
{
    QFETCH(QString, topic);
    QFETCH(int, slot);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QVERIFY(ChooseTopic(w(), topic));
    ui::ScrollBar* bar = w().panel.sclCoeff[slot];
    QTest::mouseClick(w().panel.txtCoeff[slot], Qt::LeftButton);
    QTest::keyClick(w().panel.txtCoeff[slot], Qt::Key_Tab);
    QTRY_VERIFY(bar->hasFocus());
    if (key != 0)
        QTest::keyClick(bar, static_cast<Qt::Key>(key));
    QCOMPARE(w().panel.txtCoeff[slot]->text(), shown);
    QAccessibleInterface* access = Accessible(bar);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::ScrollBar);
    QCOMPARE(access->text(QAccessible::Value), shown);
    QAccessibleValueInterface* value = access->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), shown.toDouble());
    // The range is in the units of a step.
    const double step = value->minimumStepSize().toDouble() / bar->singleStep();
    QCOMPARE(value->currentValue().toDouble(), bar->value() * step);
    QCOMPARE(value->minimumValue().toDouble(), bar->minimum() * step);
    QCOMPARE(value->maximumValue().toDouble(), bar->maximum() * step);
}

void AccessibleValuesTest::scrollBarValueFollowsAnAnimation()
{
    QVERIFY(ChooseTopic(w(), QStringLiteral("Ellipse")));
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "a"}));
    ui::ScrollBar* bar = w().panel.sclCoeff[0];
    QAccessibleValueInterface* value = Accessible(bar)->valueInterface();
    QVERIFY(value);
    QStringList seen;
    QObject::connect(bar, &ui::ScrollBar::Changed, bar, [&] {
        seen << Accessible(bar)->text(QAccessible::Value);
    });
    QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 3; }, 5000));
    QVERIFY(ClickMenuPath(w(), {"View", "Animate", "Stop Animation"}));
    const QString box = w().panel.txtCoeff[0]->text();
    QCOMPARE(Accessible(bar)->text(QAccessible::Value), box);
    QCOMPARE(value->currentValue().toDouble(), box.toDouble());
    for (const QString& said : seen)
        QVERIFY2(std::abs(said.toDouble()) <= 30.0, qPrintable(said));
}

QTEST_MAIN(AccessibleValuesTest)
#include "test_accessible_values.moc"
