// The files the program is installed with agree with the program and with
// each other: the icons compiled in and installed are the rendering of the
// one SVG they come from, the window carries them, the manual page lists
// exactly the options --help prints, and the desktop entry and the AppStream
// metadata name the program, its icon and its version as the program does.
#include "app/FunctionWindow.h"
#include "cli/CommandLine.h"
#include "desktop/ProgramIdentity.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QString SourcePath(const QString& relative)
{
    return QStringLiteral(QUILLMARK_SOURCE_DIR "/") + relative;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Option name -> its value's name ("" for a switch), as --help lists them.
QMap<QString, QString> HelpOptions()
{
    QMap<QString, QString> options;
    static const QRegularExpression line(QStringLiteral("^  --([a-z][a-z-]*)(?: (\\S+))?\\s{2,}\\S"),
                                         QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(cli::HelpText()); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        options.insert(m.captured(1), m.captured(2));
    }
    return options;
}

// The same, as the manual page's OPTIONS section lists them: each a tagged
// paragraph whose tag is ".B \-\-name" or ".BI \-\-name " VALUE"".
QMap<QString, QString> ManualOptions(const QString& page)
{
    QMap<QString, QString> options;
    const QString section = page.section(QStringLiteral("\n.SH OPTIONS\n"), 1).section(QStringLiteral("\n.SH "), 0, 0);
    static const QRegularExpression tag(QStringLiteral("^\\.TP\\n\\.BI? \\\\-\\\\-([a-z\\\\-]+)(?: \" ([^\"]+)\")?$"),
                                        QRegularExpression::MultilineOption);
    for (auto match = tag.globalMatch(section); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        options.insert(m.captured(1).remove(QLatin1Char('\\')), m.captured(2));
    }
    return options;
}

QString IconSource(int size)
{
    return SourcePath(QStringLiteral("desktop/icons/quillmark-%1.png").arg(size));
}

// Share of pixels whose colour differs by more than a rounding's worth.
double DifferingShare(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > 24)
                ++differing;
        }
    return double(differing) / (x.width() * x.height());
}

} // namespace

class TestDesktopFiles : public QObject {
    Q_OBJECT

private slots:
    void icons_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : desktop::IconSizes())
            QTest::addRow("%d px", size) << size;
    }

    // Each size compiled into the program is the committed PNG, which is what
    // rsvg-convert makes of the SVG at that size: navy ground, cyan curve.
    void icons()
    {
        QFETCH(int, size);
        const QImage compiled(QStringLiteral(":/icons/quillmark-%1.png").arg(size));
        QCOMPARE(compiled.size(), QSize(size, size));
        const QImage committed(IconSource(size));
        QCOMPARE(committed.convertToFormat(QImage::Format_ARGB32), compiled.convertToFormat(QImage::Format_ARGB32));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString rendered = dir.filePath(QStringLiteral("icon.png"));
        QProcess rsvg;
        rsvg.start(QStringLiteral("rsvg-convert"),
                   {QStringLiteral("--width"), QString::number(size), QStringLiteral("--height"), QString::number(size),
                    SourcePath(QStringLiteral("desktop/icons/quillmark.svg")), QStringLiteral("--output"), rendered});
        QVERIFY2(rsvg.waitForFinished(20000) && rsvg.exitCode() == 0,
                 "rsvg-convert (librsvg2-bin) must render the SVG");
        const QImage fromSvg(rendered);
        QCOMPARE(fromSvg.size(), QSize(size, size));
        QVERIFY2(DifferingShare(fromSvg, compiled) < 0.01,
                 "the committed PNGs are out of date: run scripts/render-icons.sh");

        const QColor ground = compiled.pixelColor(size / 8 + 1, size / 2 + size / 8);
        QVERIFY2(ground.blue() > ground.red() + 40 && ground.value() < 140, qPrintable(ground.name()));
        int cyan = 0;
        for (int row = 0; row < size; ++row)
            for (int column = 0; column < size; ++column) {
                const QColor c = compiled.pixelColor(column, row);
                if (c.red() < 90 && c.green() > 170 && c.blue() > 200)
                    ++cyan;
            }
        QVERIFY2(cyan > size * size / 50, qPrintable(QString::number(cyan)));
    }

    // The window shown carries every size of the icon, also when run from
    // the build folder, and the application names its desktop entry.
    void windowIcon()
    {
        desktop::ApplyIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), desktop::ApplicationId());
        FunctionWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QIcon icon = window.windowHandle()->icon();
        QVERIFY(!icon.isNull());
        for (const int size : desktop::IconSizes()) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage shown = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(shown.size(), QSize(size, size));
            QVERIFY(DifferingShare(shown, QImage(IconSource(size))) < 0.01);
        }
    }

    // An option added to the command line must be described in the manual
    // page too, with the same value name.
    void manualPageListsTheHelpOptions()
    {
        const QString page = ReadText(SourcePath(QStringLiteral("desktop/quillmark.1")));
        QVERIFY(!page.isEmpty());
        const QMap<QString, QString> help = HelpOptions();
        QVERIFY(help.contains(QStringLiteral("help")) && help.contains(QStringLiteral("version")));
        QCOMPARE(ManualOptions(page), help);
        QVERIFY(page.contains(QStringLiteral("\"Quillmark %1\"").arg(QString::fromLatin1(cli::kVersion))));
        QVERIFY(page.contains(QStringLiteral("from 0 to %1").arg(cli::kMaxZoomSteps)));
    }

    void desktopEntry()
    {
        const QString path = SourcePath(QStringLiteral("desktop/%1.desktop").arg(desktop::ApplicationId()));
        QVERIFY(QFile::exists(path));
        QSettings entry(path, QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        // The files a file manager hands over are lessons to open.
        QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("quillmark %F"));
        QCOMPARE(entry.value(QStringLiteral("MimeType")).toString(), QStringLiteral("application/x-quillmark-lesson"));
        QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), desktop::ApplicationId());
        QCOMPARE(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("Quillmark"));
        const QString text = ReadText(path);
        QVERIFY(text.contains(QStringLiteral("\nCategories=Education;Math;Science;\n")));
        for (const char* key : {"GenericName=", "Comment=", "Keywords="})
            QVERIFY2(text.contains(QLatin1Char('\n') + QLatin1String(key)), key);
    }

    void metainfo()
    {
        QFile file(SourcePath(QStringLiteral("desktop/%1.metainfo.xml").arg(desktop::ApplicationId())));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QMap<QString, QString> found;
        QStringList releases;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.name().toString();
            if (name == QLatin1String("release"))
                releases << xml.attributes().value(QStringLiteral("version")).toString();
            else if (name == QLatin1String("content_rating"))
                found.insert(name, xml.attributes().value(QStringLiteral("type")).toString());
            else if (name == QLatin1String("id") || name == QLatin1String("launchable") ||
                     name == QLatin1String("binary") || name == QLatin1String("project_license"))
                found.insert(name, xml.readElementText());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(found.value(QStringLiteral("id")), desktop::ApplicationId());
        QCOMPARE(found.value(QStringLiteral("launchable")), desktop::ApplicationId() + QStringLiteral(".desktop"));
        QCOMPARE(found.value(QStringLiteral("binary")), QStringLiteral("quillmark"));
        QCOMPARE(found.value(QStringLiteral("content_rating")), QStringLiteral("oars-1.1"));
        QVERIFY(!found.value(QStringLiteral("project_license")).isEmpty());
        QVERIFY2(releases.value(0) == QString::fromLatin1(cli::kVersion), qPrintable(releases.join(u',')));
    }
};

QTEST_MAIN(TestDesktopFiles)
#include "test_desktop_files.moc"
