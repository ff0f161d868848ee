#include "app/FunctionWindow.h"
#include "appearance/Appearance.h"
#include "classroom/LessonRoom.h"
#include "cli/CommandLine.h"
#include "cli/Export.h"
#include "cli/Threads.h"
#include "desktop/ProgramIdentity.h"
#include "display/DisplaySize.h"
#include "files/Names.h"

#include <QApplication>
#include <QTimer>

#include <csignal>

int main(int argc, char* argv[])
{
    // Read before any display is opened: --help, --version and a fault in the
    // arguments must answer on a machine without one.
    // A write beyond the session's file-size limit then fails with its own
    // error, which is told, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    // Each byte as given: a file name that is not UTF-8 is written under
    // the very name it was given.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(files::NameFromBytes(QByteArray(argv[i])));
    cli::Request request;
    if (const std::optional<int> status = cli::Parse(arguments, request))
        return *status;
    // A lesson that cannot be opened is told here, like any other argument
    // that cannot be used.
    if (!request.lessonFile.isEmpty() && !request.ExportsLesson())
        if (const int status = cli::CheckLessonArgument(request); status != 0)
            return status;

    // An export shows no window and needs no display: the window's logic
    // runs on the offscreen platform, chosen before the application opens one.
    if (request.Exports() || request.ExportsLesson()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        cli::QuietToolkitWarnings();
    }
    if (const std::optional<QString> reason = cli::ReserveDrawingThreads(!request.Exports()))
        return cli::Fault(*reason);

    // The toolkit sees the program's name only: the arguments are all the
    // program's own (anything else was refused above), and a value such as
    // "-platform" or "-reverse" must not be read a second time as the
    // toolkit's option.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QString::fromLatin1(cli::kVersion));
    if (request.ExportsLesson())
        return cli::RunLessonExport(request);
    if (request.Exports()) {
        appearance::ShowForPictures(request.theme, request.lineWidth);
        // One picture after another, each from a window of its own.
        if (const int status = cli::RunExport(request); status != 0)
            return status;
        for (const cli::Request& more : request.moreExports)
            if (const int status = cli::RunExport(more); status != 0)
                return status;
        return 0;
    }
    FunctionWindow window;
    display::Start(window, request.displaySizePercent);
    appearance::Start(window, request.theme, request.lineWidth);
    window.show();
    desktop::ApplyIdentityOnceShown(window.windowHandle());
    // The lesson given, once the window shows: a fault in it is told there.
    if (!request.lessonFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, &request] {
            classroom::RoomOf(window).OpenGiven(request.lessonFile, request.lessonFilesNotOpened);
        });
    return app.exec();
}
