#include "cli/CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace cli {

namespace {

void PrintTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

int Fault(const QString& message)
{
    PrintTo(stderr, QStringLiteral("quillmark: %1\n").arg(message));
    return 2;
}

struct Option {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* description;
};

// In the order --help lists them.
const Option kOptions[] = {
    {"help", nullptr, "Show this help and exit."},
    {"version", nullptr, "Show the program's version and exit."},
    {"display-size", "PERCENT", "Show the window at this size (50 to 400) for this run, without storing it."},
    {"export", "FILE",
     "Write a picture to FILE and exit without showing a window; the format follows the "
     "extension (.png, .svg, .pdf)."},
    {"plot", "CAPTION",
     "The function or example to plot, by its menu caption (\"Sine\", \"Ellipse\", "
     "\"Converging Lines\"); case does not matter."},
    {"coefficients", "V1,V2,...", "Values typed into the coefficient boxes in order before Replot is pressed."},
    {"zoom-in", "N", "Zoom in N steps."},
    {"zoom-out", "N", "Zoom out N steps."},
    {"whole-window", nullptr, "Export the whole window instead of the plot area with its equation strip."},
    {"ink-saver", nullptr, "White background, dark lines and texts, for paper."},
    {"size", "F", "Size of a PNG picture, 1 to 4 times the window's design."},
    {"handout", nullptr, "Write a one-page PDF handout: picture, equations, readouts and the theory text."},
};

void AddOptions(QCommandLineParser& parser)
{
    for (const Option& option : kOptions) {
        if (option.valueName)
            parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString::fromUtf8(option.description),
                                                QString::fromLatin1(option.valueName)));
        else
            parser.addOption(
                QCommandLineOption(QString::fromLatin1(option.name), QString::fromUtf8(option.description)));
    }
}

} // namespace

QString HelpText()
{
    QString text = QStringLiteral("Usage: quillmark [options]\n"
                                  "A teaching program that plots mathematical functions.\n\nOptions:\n");
    for (const Option& option : kOptions) {
        QString left = QStringLiteral("  --") + QString::fromLatin1(option.name);
        if (option.valueName)
            left += QLatin1Char(' ') + QString::fromLatin1(option.valueName);
        text += left.leftJustified(28) + QString::fromUtf8(option.description) + QLatin1Char('\n');
    }
    return text;
}

std::optional<int> Parse(const QStringList& arguments, Request& request)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    if (!parser.parse(arguments))
        return Fault(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return Fault(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (parser.isSet(QStringLiteral("help"))) {
        PrintTo(stdout, HelpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        PrintTo(stdout, QStringLiteral("Quillmark %1\n").arg(QString::fromLatin1(kVersion)));
        return 0;
    }

    if (parser.isSet(QStringLiteral("display-size"))) {
        const QString text = parser.value(QStringLiteral("display-size"));
        bool ok = false;
        const int percent = text.trimmed().toInt(&ok);
        if (!ok || percent < 50 || percent > 400)
            return Fault(QStringLiteral("--display-size takes a percentage from 50 to 400, not '%1'").arg(text));
        request.displaySizePercent = percent;
    }

    // The export options are read here as they stand; what they mean is
    // checked where the picture is made.
    request.exportFile = parser.value(QStringLiteral("export"));
    request.plotCaption = parser.value(QStringLiteral("plot"));
    if (parser.isSet(QStringLiteral("coefficients")))
        request.coefficients = parser.value(QStringLiteral("coefficients")).split(QLatin1Char(','));
    request.wholeWindow = parser.isSet(QStringLiteral("whole-window"));
    request.inkSaver = parser.isSet(QStringLiteral("ink-saver"));
    request.handout = parser.isSet(QStringLiteral("handout"));
    return std::nullopt;
}

} // namespace cli
