/*
 * Turns the program's arguments into a Request, or into an exit status when the run is to end at
 * once. Parse splits the arguments into one group per exported picture; ParseGroup reads a group
 * with a parser of its own, takes the options for the whole run and passes the rest to ReadExport,
 * which hands a lesson export on to ReadLessonExport. Throughout, an empty result means go on, and
 * a value is the status to exit with: 0 after help or version, Fault's after a message. A Request
 * may be half filled when a status comes back, so use it only when none does.
 */
#include "cli/CommandLine.h"

#include "app/Topics.h"
#include "expr/Expression.h"
#include "files/Names.h"
#include "output/Export.h"
#include "own/OwnFunction.h"
#include "theme/Theme.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>
#include <utility>

namespace cli {

namespace {

void PrintTo(std::FILE* stream, const QString& text)
{
    // Converted to the local 8-bit encoding, and flushed so that the text is out before the
    // program goes on to exit.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// One row of the table that both AddOptions and HelpText walk: a new row is known to the parser
// and listed in the help at once, but its value still has to be read in ParseGroup or ReadExport.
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
    {"theme", "NAME",
     "Show the window and its pictures in a theme for this run, without storing it: classic, "
     "high-contrast, dark or projector."},
    {"line-width", "N", "Draw curves and markers N design pixels wide (1 to 3) for this run, without storing it."},
    {"export", "FILE",
     "Write a picture to FILE and exit without showing a window; the format follows the "
     "extension (.png, .svg, .pdf; .wav for the curve heard as sound). May be given again: each --export "
     "starts another picture, with the options that follow it and none of the ones before."},
    {"plot", "CAPTION",
     "The function or example to plot, by its menu caption (\"Sine\", \"Ellipse\", "
     "\"Converging Lines\"); case does not matter."},
    {"function", "TEXT",
     "Plot TEXT, the right-hand side of y = ... (\"a*sin(b*x)\"), as Function > Own Function does; "
     "its parameters a, b, c, d and k take --coefficients in that order."},
    {"degrees", nullptr, "Read the typed function's x in degrees (its Degrees option)."},
    {"coefficients", "V1,V2,...", "Values typed into the coefficient boxes in order before Replot is pressed."},
    {"zoom-in", "N", "Zoom in N steps."},
    {"zoom-out", "N", "Zoom out N steps."},
    {"whole-window", nullptr, "Export the whole window instead of the plot area with its equation strip."},
    {"ink-saver", nullptr, "White background, dark lines and texts, for paper."},
    {"size", "F", "Size of a PNG picture, 1 to 4 times the window's design."},
    {"handout", nullptr, "Write a one-page PDF handout: picture, equations, readouts and the theory text."},
    {"export-lesson", "DIR",
     "Write one PNG picture per step of the lesson file LESSON into the folder DIR (with --handout one PDF "
     "handout each), named by the step's number and title, and exit without showing a window."},
};

void AddOptions(QCommandLineParser& parser)
{
    for (const Option& option : kOptions) {
        // A value name makes the parser expect a value for the option; an option made without one
        // is a plain switch.
        if (option.valueName)
            parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString::fromUtf8(option.description),
                                                QString::fromLatin1(option.valueName)));
        else
            parser.addOption(
                QCommandLineOption(QString::fromLatin1(option.name), QString::fromUtf8(option.description)));
    }
}

// A whole number of zoom steps.
std::optional<int> ZoomSteps(const QString& text)
{
    bool ok = false;
    const int steps = text.trimmed().toInt(&ok);
    // toInt already refuses "2.5", "abc", an empty text and numbers too large for an int; the
    // range then refuses "-1" and anything above kMaxZoomSteps. " 3 " gives 3.
    if (!ok || steps < 0 || steps > kMaxZoomSteps)
        return std::nullopt;
    return steps;
}

// A decimal number and nothing else, blanks around it aside: "-2", "0.5",
// ".5", "1e-3".
bool WholeNumber(const QString& text)
{
    // A digit is needed on at least one side of the point: "5." and ".5" match, while ".", "7a"
    // and an empty text do not.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

std::optional<int> ReadSize(const QString& text, Request& request)
{
    bool ok = false;
    // The C locale's reading: "2.5" everywhere.
    const double factor = text.trimmed().toDouble(&ok);
    if (!ok || !(factor >= output::kMinSizeFactor && factor <= output::kMaxSizeFactor))
        return Fault(QStringLiteral("--size takes a factor from 1 to 4, not '%1'").arg(text));
    request.sizeFactor = factor;
    return std::nullopt;
}

// The caption of the typed function's menu entry, which --plot may name.
const char* OwnFunctionCaption()
{
    // The result of FindTopic is used unchecked, so own::kTopic has to stay in the topic table.
    return FindTopic(QString::fromLatin1(own::kTopic))->caption;
}

// --export-lesson DIR LESSON: each step brings its own set-up, so only
// the options that shape the pictures go with it.
std::optional<int> ReadLessonExport(const QCommandLineParser& parser, Request& request)
{
    const auto set = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    if (set("export"))
        return Fault(QStringLiteral("--export and --export-lesson cannot be used together"));
    // These are refused rather than ignored, so the user learns that they would have had no effect
    // on the pictures.
    for (const char* name : {"plot", "function", "degrees", "coefficients", "zoom-in", "zoom-out"})
        if (set(name))
            return Fault(QStringLiteral("--%1 is not used with --export-lesson: each step has its own set-up")
                             .arg(QLatin1String(name)));
    request.exportLessonFolder = parser.value(QStringLiteral("export-lesson"));
    if (request.exportLessonFolder.isEmpty())
        return Fault(QStringLiteral("--export-lesson needs a folder"));
    // DIR is the option's value, so the lesson file is what remains as a positional argument, and
    // exactly one is taken. A second one is named in the fault.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return Fault(QStringLiteral("--export-lesson DIR needs the lesson file after it"));
    if (positional.size() > 1)
        return Fault(QStringLiteral("unexpected argument '%1'").arg(positional[1]));
    request.lessonFile = positional.first();
    request.wholeWindow = set("whole-window");
    request.inkSaver = set("ink-saver");
    request.handout = set("handout");
    // Read after the handout switch, which turns the output into PDF pages where a PNG size has no
    // meaning.
    if (set("size")) {
        if (request.handout)
            return Fault(QStringLiteral("--size applies to PNG pictures only"));
        if (const std::optional<int> status = ReadSize(parser.value(QStringLiteral("size")), request))
            return status;
    }
    return std::nullopt;
}

// The export options: each checked for what it can be on its own; the
// caption and the values are checked against the window's menus and slots
// when the picture is made.
std::optional<int> ReadExport(const QCommandLineParser& parser, Request& request)
{
    const auto set = [&parser](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&parser](const char* name) { return parser.value(QString::fromLatin1(name)); };
    // Has to come first: a positional argument is the lesson to export there, while below it is a
    // lesson to open in the window.
    if (set("export-lesson"))
        return ReadLessonExport(parser, request);
    // The lesson files to open: the first one opens, the others are told.
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        // An exported picture comes from --plot or --function, so a loose argument beside --export
        // is a mistake, often a caption of two words typed without quotes: --plot Converging Lines
        // leaves "Lines" over.
        if (set("export"))
            return Fault(QStringLiteral("unexpected argument '%1'").arg(positional.first()));
        request.lessonFile = positional.first();
        request.lessonFilesNotOpened = positional.mid(1);
    }
    // Without --export the options that shape a picture have nothing to act on, so the first one
    // found is a fault. With none of them this is a plain run with a window, and reading ends
    // here.
    if (!set("export")) {
        for (const char* name :
             {"plot", "function", "degrees", "coefficients", "zoom-in", "zoom-out", "whole-window", "ink-saver", "size",
              "handout"})
            if (set(name))
                return Fault(QStringLiteral("--%1 is used with --export FILE").arg(QLatin1String(name)));
        return std::nullopt;
    }
    request.exportFile = value("export");
    if (request.exportFile.isEmpty())
        return Fault(QStringLiteral("--export needs a file name"));
    // A .wav name is asked for separately from the picture formats. Where format is empty, the
    // comparisons with Pdf and Png further down count as unequal, so --handout and --size are
    // refused there.
    const std::optional<output::Format> format = output::FormatOfFile(request.exportFile);
    const bool sound = AsksForSound(request.exportFile);
    if (!format && !sound)
        return Fault(
            QStringLiteral("the format follows the file's extension, .png, .svg, .pdf or .wav: '%1' has none of them")
                .arg(request.exportFile));
    const QString typedCaption = QString::fromLatin1(OwnFunctionCaption());
    if (set("function")) {
        // Read as the box reads it: the parser's own message, and nothing
        // plotted from half a function.
        const QString text = value("function");
        // Kept in a variable because the string_view handed to the parser points into these bytes.
        const QByteArray utf8 = text.toUtf8();
        const expr::ParseResult parsed =
            expr::Parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        if (!parsed.Ok())
            return Fault(QStringLiteral("--function: %1").arg(QString::fromStdString(parsed.error)));
        // --plot may stand beside --function only when it names the typed function itself, blanks
        // and case aside.
        if (set("plot") && value("plot").trimmed().compare(typedCaption, Qt::CaseInsensitive) != 0)
            return Fault(QStringLiteral("--function plots the %1, not '%2'").arg(typedCaption, value("plot")));
        // The text is stored as typed; the parse above only checks it, and its result is dropped.
        request.function = text;
        request.plotCaption = typedCaption;
    } else {
        if (!set("plot") || value("plot").trimmed().isEmpty())
            return Fault(QStringLiteral("--export needs --plot CAPTION, the function or example to plot"));
        request.plotCaption = value("plot");
    }
    request.degrees = set("degrees");
    // Compares the caption rather than asking for --function, so --plot with the typed function's
    // own caption passes as well.
    if (request.degrees && request.plotCaption.trimmed().compare(typedCaption, Qt::CaseInsensitive) != 0)
        return Fault(QStringLiteral("--degrees is the %1's option: use it with --function").arg(typedCaption));
    if (set("coefficients")) {
        // Empty pieces are kept by split, so "1,,2" gives "1", "" and "2", and the check below
        // refuses the empty one. "1, 2" passes, since blanks around a number are allowed.
        request.coefficients = value("coefficients").split(QLatin1Char(','));
        // A text box reads the number a text starts with ("7a" as 7); a
        // script's typo read so would make a wrong picture without a word.
        for (const QString& text : std::as_const(request.coefficients))
            if (!WholeNumber(text))
                return Fault(QStringLiteral("--coefficients takes numbers separated by commas: '%1' is not a number")
                                 .arg(text));
    }
    if (set("zoom-in") && set("zoom-out"))
        return Fault(QStringLiteral("--zoom-in and --zoom-out cannot be used together"));
    // Pairs each option with the field it fills, so both go through the same check. An option that
    // was not given leaves its field untouched.
    const std::pair<const char*, int*> zooms[] = {{"zoom-in", &request.zoomIn}, {"zoom-out", &request.zoomOut}};
    for (const auto& [name, steps] : zooms) {
        if (!set(name))
            continue;
        const std::optional<int> read = ZoomSteps(value(name));
        if (!read)
            return Fault(QStringLiteral("--%1 takes a whole number of steps from 0 to %2, not '%3'")
                             .arg(QLatin1String(name))
                             .arg(kMaxZoomSteps)
                             .arg(value(name)));
        *steps = *read;
    }
    request.wholeWindow = set("whole-window");
    request.inkSaver = set("ink-saver");
    request.handout = set("handout");
    // These two shape a picture's look or extent, which a sound does not have.
    if (sound)
        for (const char* name : {"whole-window", "ink-saver"})
            if (set(name))
                return Fault(QStringLiteral("--%1 shapes a picture: '%2' is a sound")
                                 .arg(QLatin1String(name), request.exportFile));
    if (request.handout && format != output::Format::Pdf)
        return Fault(QStringLiteral("--handout writes a PDF file: '%1' does not end in .pdf").arg(request.exportFile));
    // Comes last, so that ReadSize's answer can serve as the answer of the whole function.
    if (set("size")) {
        if (format != output::Format::Png || request.handout)
            return Fault(QStringLiteral("--size applies to PNG pictures only"));
        return ReadSize(value("size"), request);
    }
    return std::nullopt;
}

} // namespace

bool AsksForSound(const QString& path)
{
    // Judged by the name alone, in any case: "sine.WAV" counts, and the file need not exist.
    return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// Prints the message to stderr and gives back the status, so a caller can report and leave in one
// return statement, whether it returns an int or an optional.
int Fault(const QString& message)
{
    PrintTo(stderr, QStringLiteral("quillmark: %1\n").arg(files::Printable(message)));
    return kFaultStatus;
}

QString HelpText()
{
    QString text = QStringLiteral("Usage: quillmark [options]\n"
                                  "       quillmark [options] LESSON\n"
                                  "       quillmark --export-lesson DIR LESSON [--handout]\n"
                                  "A teaching program that plots mathematical functions.\n\nOptions:\n");
    for (const Option& option : kOptions) {
        QString left = QStringLiteral("  --") + QString::fromLatin1(option.name);
        if (option.valueName)
            left += QLatin1Char(' ') + QString::fromLatin1(option.valueName);
        // Descriptions start at column 28. The longest left part, "  --coefficients V1,V2,...",
        // has 26 characters. One of 28 or more would run into its description, since leftJustified
        // neither cuts it nor adds a blank.
        text += left.leftJustified(28) + QString::fromUtf8(option.description) + QLatin1Char('\n');
    }
    return text;
}

namespace {

bool StartsAnExport(const QString& argument)
{
    // Both spellings are needed because ParseGroup lets long options start with a single dash.
    // Asking for the exact name or a following "=" keeps --export-lesson from starting a group.
    for (const QLatin1String name : {QLatin1String("--export"), QLatin1String("-export")})
        if (argument == name || argument.startsWith(name + QLatin1Char('=')))
            return true;
    return false;
}

// The arguments split where a second and every further --export begins: the
// first group keeps the program's name and everything before that.
std::vector<QStringList> ExportGroups(const QStringList& arguments)
{
    // One group is there from the start, so Parse can take front() even when there are no
    // arguments.
    std::vector<QStringList> groups(1);
    bool seenExport = false;
    for (int i = 0; i < arguments.size(); ++i) {
        if (i > 0 && StartsAnExport(arguments[i])) {
            // For "quillmark --theme dark --export a.png --plot Sine --export b.svg --plot
            // Ellipse" the first group runs up to "Sine" and the second is "quillmark --export
            // b.svg --plot Ellipse". The program's name is repeated because the parser skips the
            // first argument of its list.
            if (seenExport)
                groups.emplace_back(QStringList{arguments.first()});
            seenExport = true;
        }
        groups.back().append(arguments[i]);
    }
    return groups;
}

// With first false, the group may hold neither options for the whole run nor lesson files.
std::optional<int> ParseGroup(const QStringList& arguments, Request& request, bool first);

} // namespace

std::optional<int> Parse(const QStringList& arguments, Request& request)
{
    const std::vector<QStringList> groups = ExportGroups(arguments);
    // A status ends the reading at once: --help in the first group prints the help and the later
    // groups are not looked at.
    if (const std::optional<int> status = ParseGroup(groups.front(), request, true))
        return status;
    for (std::size_t i = 1; i < groups.size(); ++i) {
        // Each further picture starts from a fresh Request, so nothing set for an earlier one
        // carries over. The settings for the whole run stand in the first Request only.
        Request more;
        if (const std::optional<int> status = ParseGroup(groups[i], more, false))
            return status;
        request.moreExports.push_back(std::move(more));
    }
    return std::nullopt;
}

namespace {

std::optional<int> ParseGroup(const QStringList& arguments, Request& request, bool first)
{
    QCommandLineParser parser;
    // Makes "-export" mean the same as "--export" instead of a row of one-letter options;
    // StartsAnExport counts on this.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    // parse only reports a failure, where process would print its own message and exit, so faults
    // keep this program's wording and status.
    if (!parser.parse(arguments)) {
        // Named as it was typed, dashes and all, so it can be found in the
        // command.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            // The parser gives names without dashes, so these are the usual ones: one for a single
            // letter, two for a longer name. The loop then looks for a single-dash spelling:
            // "-colour=red" is reported as '-colour', while "--colour" does not match there and
            // keeps its two dashes.
            const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            for (const QString& argument : arguments)
                if (argument == QLatin1Char('-') + name ||
                    argument.startsWith(QLatin1Char('-') + name + QLatin1Char('=')))
                    return Fault(QStringLiteral("unknown option '-%1'").arg(name));
            return Fault(QStringLiteral("unknown option '%1%2'").arg(dashes, name));
        }
        // Other failures, such as an option whose value is missing, come with the parser's own
        // text.
        return Fault(parser.errorText());
    }
    // In the first group loose arguments may be lesson files, and ReadExport decides about them; a
    // later group has no use for any.
    if (!first && !parser.positionalArguments().isEmpty())
        return Fault(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (!first && parser.isSet(QStringLiteral("export-lesson")))
        return Fault(QStringLiteral("--export-lesson cannot follow --export"));
    // What concerns the whole run comes before the second picture's group.
    if (!first)
        for (const char* name : {"help", "version", "display-size", "theme", "line-width"})
            if (parser.isSet(QString::fromLatin1(name)))
                return Fault(QStringLiteral("--%1 applies to the whole run: give it before the second --export")
                                 .arg(QLatin1String(name)));
    // Answered before the values are checked, so --help still prints the help beside an unknown
    // theme name. An unknown option has already ended the reading above.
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
        // The limits are also written out in the option's description and in this message, so
        // change them together.
        if (!ok || percent < 50 || percent > 400)
            return Fault(QStringLiteral("--display-size takes a percentage from 50 to 400, not '%1'").arg(text));
        request.displaySizePercent = percent;
    }
    if (parser.isSet(QStringLiteral("theme"))) {
        const QString text = parser.value(QStringLiteral("theme"));
        const theme::Theme* chosen = theme::Find(text);
        if (!chosen)
            return Fault(QStringLiteral("--theme takes one of %1, not '%2'").arg(theme::KeyList(), text));
        // Stores the key from the theme table, not the text as it was typed.
        request.theme = QString::fromLatin1(chosen->key);
    }
    if (parser.isSet(QStringLiteral("line-width"))) {
        const QString text = parser.value(QStringLiteral("line-width"));
        bool ok = false;
        const int width = text.trimmed().toInt(&ok);
        // The limits come from the theme, but the help text in kOptions spells out 1 to 3 and has
        // to follow when they change.
        if (!ok || width < theme::kSmallestLineWidth || width > theme::kLargestLineWidth)
            return Fault(QStringLiteral("--line-width takes a width from %1 to %2, not '%3'")
                             .arg(theme::kSmallestLineWidth)
                             .arg(theme::kLargestLineWidth)
                             .arg(text));
        request.lineWidth = width;
    }

    // Reached by later groups as well, whose pictures go through the same checks as the first
    // one's.
    return ReadExport(parser, request);
}

} // namespace

} // namespace cli
