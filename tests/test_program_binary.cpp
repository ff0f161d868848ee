// The installed program's command line as a user's shell meets it: the built
// binary run as a process of its own, with no display and no Qt platform
// named, so that --help, --version and faults are shown to answer before any
// window could be opened.
#include "TestSupport.h"
#include "cli/CommandLine.h"

#include <QtTest>

class TestProgramBinary : public QObject {
    Q_OBJECT

private slots:
    void version()
    {
        const ProgramRun run = RunProgram({QStringLiteral("--version")});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Quillmark 1.1\n"));
        QCOMPARE(run.err, QString());
    }

    void help()
    {
        const ProgramRun run = RunProgram({QStringLiteral("--help")});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, cli::HelpText());
        QVERIFY(run.out.startsWith(QStringLiteral("Usage: quillmark [options]\n")));
        QCOMPARE(run.err, QString());
    }

    void faults_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown long option")
            << QStringList{QStringLiteral("--frobnicate")} << QStringLiteral("frobnicate");
        QTest::newRow("unknown single-dash option") << QStringList{QStringLiteral("-q")} << QStringLiteral("q");
        QTest::newRow("unknown after a good one")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--colour=red")} << QStringLiteral("colour");
        QTest::newRow("missing value") << QStringList{QStringLiteral("--display-size")}
                                       << QStringLiteral("display-size");
        QTest::newRow("value out of range")
            << QStringList{QStringLiteral("--display-size"), QStringLiteral("20")} << QStringLiteral("20");
        QTest::newRow("stray argument") << QStringList{QStringLiteral("sine.png")} << QStringLiteral("sine.png");
    }

    // A fault is one line on standard error naming what was wrong, nothing on
    // standard output, and status 2; the program ends at once.
    void faults()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const ProgramRun run = RunProgram(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith(QStringLiteral("quillmark: ")), qPrintable(run.err));
        QVERIFY2(run.err.endsWith(QLatin1Char('\n')) && run.err.count(QLatin1Char('\n')) == 1, qPrintable(run.err));
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(TestProgramBinary)
#include "test_program_binary.moc"
