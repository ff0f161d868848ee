#include "Driver.h"
#include "app/Topics.h"
#include "functions/PlotProcedure.h"
#include "theory/TheoryTexts.h"

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The captions of the entries under a menu, submenus' entries after their
// title, separators left out.
void CollectCaptions(const QMenu* menu, const QStringList& above, QList<QStringList>& into)
{
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QStringList path = above + QStringList{action->text()};
        into << path;
        if (action->menu())
            CollectCaptions(action->menu(), path, into);
    }
}

} // namespace

class TestTopics : public QObject {
    Q_OBJECT
private slots:
    void everyEntryIsWhereItsMenuSays_data();
    void everyEntryIsWhereItsMenuSays();
    void everyMenuEntryIsATopic();
    void keysAreUnique();
};

void TestTopics::everyEntryIsWhereItsMenuSays_data()
{
    QTest::addColumn<QString>("key");
    for (const TopicEntry& topic : AllTopics())
        QTest::newRow(topic.key) << topic.Key();
}

void TestTopics::everyEntryIsWhereItsMenuSays()
{
    QFETCH(QString, key);
    const TopicEntry& topic = *FindTopic(key);
    Driver d;
    FunctionWindow& w = d.w();

    QVERIFY(theory::FindText(topic.TheoryKey()));
    if (topic.reachedFrom) {
        const TopicEntry* from = FindTopic(QString::fromLatin1(topic.reachedFrom));
        QVERIFY(from);
        QVERIFY(ClickMenuPath(w, MenuCaptionsOf(*from)));
        for (int step = 0; step < 2; ++step)
            QTest::keyClick(d.TheoryBar(), Qt::Key_Down);
    } else {
        QVERIFY(topic.caption);
        QVERIFY2(OpenMenuPath(w, MenuCaptionsOf(topic)), qPrintable(MenuCaptionsOf(topic).join(" > ")));
        CloseMenus();
    }
    QCOMPARE(w.currentTopic, key);
    if (topic.kind == TopicKind::Group)
        QCOMPARE(w.currentGroup, key);

    const int index = PlotTopicIndex(key);
    QCOMPARE(index >= 0, topic.plot != nullptr);
    QCOMPARE(topic.dispatch, index);
    if (index >= 0) {
        // Its procedure ran: no other topic's flag is set, its own is
        // (the combined picture keeps no set-up of its own).
        for (int i = 0; i < static_cast<int>(w.coeffsInitialised.size()); ++i)
            if (i != index)
                QCOMPARE(w.coeffsInitialised[i], 0);
        QCOMPARE(w.coeffsInitialised[index], key == QLatin1String("Combo1") ? 0 : 1);
    }
    // A function has a descriptor, whose title is on show, and key points.
    QCOMPARE(topic.kind == TopicKind::Function, topic.descriptor != nullptr);
    QCOMPARE(topic.kind == TopicKind::Function, topic.keyPoints != nullptr);
    if (topic.descriptor) {
        QCOMPARE(QLatin1String(topic.descriptor().topic), QLatin1String(topic.key));
        QCOMPARE(d.Title(), topic.descriptor().title);
    }
}

void TestTopics::everyMenuEntryIsATopic()
{
    FunctionWindow w;
    QList<QStringList> shown;
    for (QAction* top : w.menuBar()->actions())
        if (top->text() != QLatin1String("File") && top->text() != QLatin1String("Edit") &&
            top->text() != QLatin1String("View") && top->text() != QLatin1String("Lesson"))
            CollectCaptions(top->menu(), {top->text()}, shown);
    QList<QStringList> listed;
    for (const TopicEntry& topic : AllTopics())
        if (topic.caption)
            listed << MenuCaptionsOf(topic);
    // The Exp/Log submenu has no topic of its own; About is no topic.
    for (const QStringList& path : shown) {
        if (path == QStringList{"Function", "Exp/Log"} || path == QStringList{"Help", "About Orrindale"})
            continue;
        QVERIFY2(listed.contains(path), qPrintable(path.join(" > ")));
    }
    for (const QStringList& path : listed)
        QVERIFY2(shown.contains(path), qPrintable(path.join(" > ")));
}

void TestTopics::keysAreUnique()
{
    QStringList keys;
    for (const TopicEntry& topic : AllTopics()) {
        QVERIFY2(!keys.contains(topic.Key()), topic.key);
        keys << topic.Key();
    }
    // The catalogue's seventeen functions, the eight pictures of the
    // examples, and the typed function.
    QCOMPARE(static_cast<int>(PlotTopics().size()), 26);
}

QTEST_MAIN(TestTopics)
#include "test_topics.moc"
