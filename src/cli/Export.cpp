/*
 * Turns a read request into files by setting up a window and taking the output from its state. A
 * single export finds the topic by its caption, fills in coefficients and zoom, and then draws the
 * window, or samples its curve when the file name asks for sound. A lesson export moves one window
 * from step to step and draws it at each. Setup must be finished before the bytes are made, since
 * they show the window as it stands then. The bytes are complete in memory before writing starts,
 * and the first fault ends the run with the status Fault returns.
 */
#include "cli/Export.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "classroom/LessonRoom.h"
#include "files/Names.h"
#include "output/Export.h"
#include "output/Handout.h"
#include "table/ValueTable.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

// "1 coefficient slot", "3 coefficient slots".
// How finely the curve is followed for its sound: a point for every
// quarter of a plot unit across the view, finer than the ear follows.
constexpr int kSoundPoints = 1441;

// Zero takes the plural form too. With two slots and three values the caller's message reads "...
// has 2 coefficient slots; 3 values were given".
QString Counted(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// Debug, info and warning messages are dropped here. A critical or fatal one still reaches
// standard error, in the toolkit's usual message pattern.
void PassOnlySevere(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void QuietToolkitWarnings()
{
    // The handler holds for the whole process, so messages from every later window or file
    // operation pass through it as well.
    qInstallMessageHandler(PassOnlySevere);
}

QString TopicOfCaption(const QString& caption)
{
    // An entry without a caption must be passed over before the comparison: its null text would
    // count as empty and match an empty request. Where two captions differ only in case, the first
    // in the list wins.
    for (const TopicEntry& topic : AllTopics())
        if ((topic.kind == TopicKind::Function || topic.kind == TopicKind::Example) && topic.caption &&
            caption.compare(QLatin1String(topic.caption), Qt::CaseInsensitive) == 0)
            return topic.Key();
    return QString();
}

double ZoomAfter(int zoomIns, int zoomOuts)
{
    // As the View menu's entries go, each step stopping at the ends: all the
    // steps in first, then all the steps out. Four steps reach either end.
    double zoom = 1.0;
    // Zooming in halves the factor, so two steps in and one out go 1, 0.5, 0.25, 0.5. A step lost
    // at an end is not owed back: six in and one out leave the smallest factor doubled once.
    for (int step = 0; step < std::min(zoomIns, 4); ++step)
        zoom = std::max(model::kZooms.front(), zoom / 2.0);
    for (int step = 0; step < std::min(zoomOuts, 4); ++step)
        zoom = std::min(model::kZooms.back(), zoom * 2.0);
    return zoom;
}

int RunExport(const Request& request)
{
    // A name that can never be written is told before the picture is made.
    if (const std::optional<QString> reason = files::RefusalOf(request.exportFile))
        return Fault(files::WriteFaultMessage(request.exportFile, *reason));
    const QString key = TopicOfCaption(request.plotCaption);
    if (key.isEmpty())
        return Fault(QStringLiteral("'%1' is not a function or example of the Function or Examples menu")
                         .arg(request.plotCaption));
    FunctionWindow w;
    // A typed function goes into its box first, so that its parameters get
    // their slots.
    if (key == QLatin1String(own::kTopic))
        own::ShowTypedFunction(w, request.function.value_or(w.ownFunction.text), request.degrees);
    // Chosen once for the slots it uses and their defaults; the values given
    // are then typed over those.
    w.ChooseTopic(key);
    // The changes below are made to this local session and reach the window only through
    // ShowSession, so a fault on the way leaves the window as ChooseTopic set it.
    model::Session session = w.CurrentSession();
    if (!request.coefficients.isEmpty()) {
        // Values are put into slots 0, 1, 2 and so on, so this count is the right bound as long as
        // the slots in use come first.
        const auto inUse = std::count_if(session.coefficients.begin(), session.coefficients.end(),
                                         [](const model::Slot& slot) { return slot.inUse; });
        if (request.coefficients.size() > inUse)
            return Fault(QStringLiteral("%1 has %2; %3 given")
                             .arg(QLatin1String(FindTopic(key)->caption),
                                  Counted(inUse, QStringLiteral("coefficient slot"), QStringLiteral("coefficient slots")),
                                  Counted(request.coefficients.size(), QStringLiteral("value was"),
                                          QStringLiteral("values were"))));
        // Fewer values than slots are allowed; the slots left over keep the topic's defaults.
        for (int i = 0; i < request.coefficients.size(); ++i) {
            const QString& text = request.coefficients[i];
            if (text.size() > model::kLongestSlotText)
                return Fault(QStringLiteral("value %1 is longer than a coefficient box takes (%2 characters)")
                                 .arg(i + 1)
                                 .arg(model::kLongestSlotText));
            session.SetSlotText(i, text);
        }
    }
    session.zoom = ZoomAfter(request.zoomIn, request.zoomOut);
    w.ShowSession(session);

    // The sound is decided before any picture option is looked at, so handout, ink saver, area and
    // size have no effect on it. Coefficients and zoom do, as the sweep is taken from the session
    // just shown.
    if (AsksForSound(request.exportFile)) {
        const std::optional<audio::Sweep> sweep = table::SweepOf(w.CurrentSession(), kSoundPoints);
        if (!sweep)
            return Fault(QStringLiteral("%1 has no curve to play: only a function is heard")
                             .arg(QLatin1String(FindTopic(key)->caption)));
        const std::vector<unsigned char> wav = audio::WavBytes(audio::SamplesOf(*sweep));
        const QByteArray bytes(reinterpret_cast<const char*>(wav.data()), static_cast<qsizetype>(wav.size()));
        if (const std::optional<QString> reason = files::WriteWholeFile(request.exportFile, bytes))
            return Fault(files::WriteFaultMessage(request.exportFile, *reason));
        return 0;
    }

    // A handout is drawn in ink-saver form even when that option was not given.
    const output::Choice choice{request.wholeWindow ? output::Area::WholeWindow : output::Area::PlotWithEquations,
                                request.inkSaver || request.handout};
    QByteArray bytes;
    // For a handout the file's extension is not consulted and the size factor is not used; the
    // page size sets the frame instead.
    if (request.handout) {
        bytes = output::HandoutBytes(w, choice, output::LocalePageSize());
    } else {
        const std::optional<output::Format> format = output::FormatOfFile(request.exportFile);
        if (!format)
            return Fault(QStringLiteral("'%1' has no picture format's extension").arg(request.exportFile));
        bytes = output::PictureBytes(w, *format, choice, request.sizeFactor);
    }
    // Nothing made: the memory for the picture could not be had.
    if (bytes.isEmpty())
        return Fault(files::WriteFaultMessage(request.exportFile, QString::fromLatin1(output::kNoMemoryReason)));
    if (const std::optional<QString> reason = files::WriteWholeFile(request.exportFile, bytes))
        return Fault(files::WriteFaultMessage(request.exportFile, *reason));
    return 0;
}

QString StepFileName(int step, int steps, const QString& title, const QString& extension)
{
    // Zero padding keeps the files in lesson order when sorted by name: step 7 of 9 gives "07",
    // step 7 of 120 gives "007".
    const int width = std::max(2, static_cast<int>(QString::number(steps).size()));
    // Title and extension go in through one call, which replaces both places in a single pass, so
    // a title that itself contains "%3" is kept as written.
    return QStringLiteral("%1-%2.%3")
        .arg(step, width, 10, QLatin1Char('0'))
        .arg(files::SafeFileName(title, QStringLiteral("step")), extension);
}

int CheckLessonArgument(const Request& request)
{
    // The reader is given a test for topic keys, so that a lesson can be checked against the known
    // topics without making a window.
    const lesson::FileReading reading =
        lesson::ReadLessonFile(request.lessonFile, [](const QString& key) { return FindTopic(key) != nullptr; });
    return reading.lesson ? 0 : Fault(reading.message);
}

// Files are written as the steps are reached and not taken back: a fault at step 3 leaves those of
// steps 1 and 2 in the folder.
int RunLessonExport(const Request& request)
{
    const QString& folder = request.exportLessonFolder;
    if (!QFileInfo(folder).isDir())
        return Fault(QStringLiteral("the folder \"%1\" %2")
                         .arg(folder, QFileInfo::exists(folder) ? QStringLiteral("is not a folder")
                                                                : QStringLiteral("does not exist")));
    FunctionWindow w;
    // The room belongs with this window: going to a step in it changes what the window shows,
    // which is what the drawing calls below read.
    classroom::LessonRoom& room = classroom::RoomOf(w);
    QString fault;
    if (!room.Open(request.lessonFile, &fault))
        return Fault(fault);
    const int steps = static_cast<int>(room.Lesson().steps.size());
    const output::Choice choice{request.wholeWindow ? output::Area::WholeWindow : output::Area::PlotWithEquations,
                                request.inkSaver || request.handout};
    // For a handout this serves just to give the file name its extension; the handout's bytes are
    // made without it.
    const output::Format format = request.handout ? output::Format::Pdf : output::Format::Png;
    for (int step = 0; step < steps; ++step) {
        room.GoTo(step);
        const QString file = QDir(folder).filePath(
            StepFileName(step + 1, steps, room.Lesson().steps[static_cast<std::size_t>(step)].title,
                         output::ExtensionOf(format)));
        // The name depends on the step's title, so it can be tested only here, step by step, and
        // before the work of drawing.
        if (const std::optional<QString> reason = files::RefusalOf(file))
            return Fault(files::WriteFaultMessage(file, *reason));
        const QByteArray bytes = request.handout ? output::HandoutBytes(w, choice, output::LocalePageSize())
                                                 : output::PictureBytes(w, format, choice, request.sizeFactor);
        if (bytes.isEmpty())
            return Fault(files::WriteFaultMessage(file, QString::fromLatin1(output::kNoMemoryReason)));
        if (const std::optional<QString> reason = files::WriteWholeFile(file, bytes))
            return Fault(files::WriteFaultMessage(file, *reason));
    }
    return 0;
}

} // namespace cli
