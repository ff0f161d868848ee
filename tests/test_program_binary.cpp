// The installed program's command line as a user's shell meets it: the built
// binary run as a process of its own, with no display and no Qt platform
// named, so that --help, --version and faults are shown to answer before any
// window could be opened.
#include "TestSupport.h"
#include "cli/CommandLine.h"

#include <QtTest>

#include <sys/stat.h>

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
        // Shown escaped, on one line, and nothing a terminal would act on.
        QTest::newRow("newline in a value") << QStringList{"--export", "a.png", "--plot", "Sine\nx"} << "'Sine\\nx'";
        QTest::newRow("escape in a value")
            << QStringList{"--export", "a.png", "--plot", "\x1b[31mSine"} << "'\\x1b[31mSine'";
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
        QVERIFY2(!run.err.contains(QChar(0x1b)), qPrintable(run.err));
    }

    void toolkitNeverReadsTheProgramsValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("twin");
        QTest::newRow("-platform") << "-platform"
                                   << "-platforn";
        QTest::newRow("-reverse") << "-reverse"
                                  << "-reversf";
    }

    // A value that looks like one of the toolkit's options is the
    // program's: it is refused as a value of no meaning is, by its name.
    void toolkitNeverReadsTheProgramsValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, twin);
        QTemporaryDir folder;
        QString faults[2];
        for (int i = 0; i < 2; ++i) {
            const QString given = i == 0 ? value : twin;
            const ProgramRun run =
                RunProgram({"--export", "out.png", "--coefficients", given, "--plot", "Sine"}, folder.path());
            QVERIFY(run.finished);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains("'" + given + "' is not a number"), qPrintable(run.err));
            faults[i] = QString(run.err).replace(given, "VALUE");
        }
        QCOMPARE(faults[0], faults[1]);
        QVERIFY(!QFileInfo::exists(folder.filePath("out.png")));
    }

    // A name that is not UTF-8 is written under its own bytes.
    void fileNameBytesKept()
    {
        QTemporaryDir folder;
        const QByteArray name("caf\xe9.png");
        const ProgramRun run = RunProgramUnder(
            {"sh", "-c", "exec \"$0\" --export \"$(printf 'caf\\351.png')\" --plot \"$(printf 'No\\351')\""}, {},
            folder.path());
        QVERIFY(run.finished);
        // The caption is no topic's: its byte is shown, not lost.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("'No\\xe9'"), qPrintable(run.err));
        const ProgramRun written = RunProgramUnder(
            {"sh", "-c", "exec \"$0\" --export \"$(printf 'caf\\351.png')\" --plot Sine"}, {}, folder.path());
        QVERIFY(written.finished);
        QCOMPARE(written.status, 0);
        struct stat entry {};
        QCOMPARE(::stat((QFile::encodeName(folder.path()) + '/' + name).constData(), &entry), 0);
        // Not under a name with the byte replaced.
        QVERIFY(::stat((QFile::encodeName(folder.path()) + "/caf\xef\xbf\xbd.png").constData(), &entry) != 0);
    }
};

QTEST_GUILESS_MAIN(TestProgramBinary)
#include "test_program_binary.moc"
