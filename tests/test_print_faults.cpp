// Printing when the print system misbehaves: a printer that rejects jobs, a
// stopped printer, a scheduler that is gone before the page is sent or
// before Print is chosen, and one that no longer answers. Whatever happens,
// Print returns, the busy pointer goes, and the program plots on.
//
// The test runs its own scheduler with one cups-pdf queue (the one that
// scripts/print-queue.sh sets up), so that stopping it here cannot disturb
// the other tests; where none can be started it skips.
#include "HangGuard.h"
#include "PrintQueue.h"
#include "TestSupport.h"
#include "TopicPaths.h"
#include "output/Print.h"
#include "ui/Printing.h"

#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

// Cancels any print dialog that comes up, as a user who does not want to
// pick another printer would, and counts them.
class DialogCanceller {
public:
    DialogCanceller()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        timer_.start();
    }
    int dialogs = 0;

private:
    QTimer timer_;
};

} // namespace

class PrintFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void printerRejectingJobs();
    void stoppedPrinterHoldsTheJob();
    void schedulerGoneBeforePrint();
    void schedulerGoneBeforeThePageIsSent();
    void printsAgainOnceTheSchedulerIsBack();
    void schedulerThatNoLongerAnswers();

private:
    // File, Print as a user chooses it, watched; the time it took is shown.
    void PrintFromMenu(Driver& user, const QString& what);
    // The window still plots: new values give their result and picture.
    void StillPlots(Driver& user);

    Queue queue_;
    bool ready_ = false;
    HangGuard guard_{30};
};

void PrintFaultsTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty() || !QFileInfo::exists(kScript))
        return;
    ready_ = queue_.Start();
}

void PrintFaultsTest::init()
{
    if (!ready_)
        QSKIP("no print queue could be started here (print-queue.sh needs root or password-less sudo and cups-pdf)");
    if (!queue_.Running())
        QVERIFY(queue_.Restart());
    QVERIFY(queue_.Admin(QStringLiteral("cupsaccept")));
    QVERIFY(queue_.Admin(QStringLiteral("cupsenable")));
}

void PrintFaultsTest::cleanupTestCase()
{
    queue_.Thaw();
    queue_.Stop();
}

void PrintFaultsTest::PrintFromMenu(Driver& user, const QString& what)
{
    QElapsedTimer clock;
    clock.start();
    guard_.Arm(what);
    QVERIFY(user.Menu({QStringLiteral("File"), QStringLiteral("Print")}));
    guard_.Disarm();
    qInfo("%s: Print returned after %lld ms", qPrintable(what), clock.elapsed());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PrintFaultsTest::StillPlots(Driver& user)
{
    FunctionWindow& w = user.w();
    QVERIFY(w.isVisible());
    QVERIFY(!QCoreApplication::closingDown());
    user.Type(0, QStringLiteral("3"));
    user.Replot();
    QCOMPARE(user.Result(), QStringLiteral("y = 3.Sin(x)"));
    QVERIFY(user.PlotArea()->ColourAt(QPointF(45, -30)) == QColor(0, 255, 255));
}

void PrintFaultsTest::printerRejectingJobs()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-200); // file times run on a coarser clock
    QVERIFY(queue_.Admin(QStringLiteral("cupsreject")));
    DialogCanceller canceller;
    PrintFromMenu(user, QStringLiteral("printer rejecting jobs"));
    StillPlots(user);
    // Nothing was queued, so nothing comes out.
    QVERIFY(Eventually([&] { return queue_.Jobs().trimmed().isEmpty(); }));
    QCOMPARE(queue_.PagesSince(start), 0);
    QCOMPARE(canceller.dialogs, 0);
}

void PrintFaultsTest::stoppedPrinterHoldsTheJob()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-200); // file times run on a coarser clock
    QVERIFY(queue_.Admin(QStringLiteral("cupsdisable")));
    PrintFromMenu(user, QStringLiteral("stopped printer"));
    StillPlots(user);
    // The job waits in the queue until the printer is started again.
    QVERIFY(Eventually([&] { return !queue_.Jobs().trimmed().isEmpty(); }));
    QCOMPARE(queue_.PagesSince(start), 0);
    QVERIFY(queue_.Admin(QStringLiteral("cupsenable")));
    QVERIFY(Eventually([&] { return queue_.Jobs().trimmed().isEmpty() && queue_.PagesSince(start) == 1; }));
}

void PrintFaultsTest::schedulerGoneBeforePrint()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QVERIFY(queue_.Kill());
    // With no scheduler there is no default printer: the program offers the
    // print dialog, which the user cancels.
    DialogCanceller canceller;
    PrintFromMenu(user, QStringLiteral("scheduler gone before Print"));
    qInfo("print dialogs offered: %d", canceller.dialogs);
    QVERIFY(canceller.dialogs <= 1);
    StillPlots(user);
}

void PrintFaultsTest::schedulerGoneBeforeThePageIsSent()
{
    Driver user;
    FunctionWindow& w = user.w();
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    // The default printer is found and opened; then the scheduler goes away,
    // before the page reaches it.
    const ui::PrintRoute system = ui::SystemPrintRoute();
    bool found = false;
    bool killed = false;
    ui::PrintRoute route;
    qint64 killing = 0;
    route.useDefaultPrinter = [&](QPrinter& printer) {
        found = system.useDefaultPrinter(printer);
        QElapsedTimer kill;
        kill.start();
        killed = queue_.Kill();
        killing = kill.elapsed();
        return found;
    };
    route.chooseAnother = [](QPrinter&, QWidget*) { return false; };
    QElapsedTimer clock;
    clock.start();
    guard_.Arm(QStringLiteral("scheduler gone before the page is sent"));
    const ui::PrintOutcome outcome = PrintMainWindow(w, route);
    guard_.Disarm();
    qInfo("scheduler gone before the page is sent: outcome %d after %lld ms, %lld ms of them killing it",
          static_cast<int>(outcome), clock.elapsed(), killing);
    QVERIFY(found);
    QVERIFY(killed);
    QVERIFY(!QGuiApplication::overrideCursor());
    StillPlots(user);
}

void PrintFaultsTest::printsAgainOnceTheSchedulerIsBack()
{
    // init() has brought the scheduler back after the tests above.
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QVERIFY(queue_.Kill());
    QVERIFY(queue_.Restart());
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-200); // file times run on a coarser clock
    PrintFromMenu(user, QStringLiteral("scheduler back"));
    QVERIFY2(Eventually([&] { return queue_.Jobs().trimmed().isEmpty() && queue_.PagesSince(start) == 1; }),
             qPrintable(queue_.LogTail()));
}

void PrintFaultsTest::schedulerThatNoLongerAnswers()
{
    Driver user;
    QVERIFY(user.Choose(QStringLiteral("Sine")));
    QVERIFY(queue_.Freeze());
    DialogCanceller canceller;
    PrintFromMenu(user, QStringLiteral("scheduler that no longer answers"));
    StillPlots(user);
    QVERIFY(queue_.Thaw());
}

QTEST_MAIN(PrintFaultsTest)
#include "test_print_faults.moc"
