#include "app/FunctionWindow.h"
#include "cli/CommandLine.h"
#include "display/DisplaySize.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Read before any display is opened: --help, --version and a fault in the
    // arguments must answer on a machine without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    cli::Request request;
    if (const std::optional<int> status = cli::Parse(arguments, request))
        return *status;

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setApplicationVersion(QString::fromLatin1(cli::kVersion));
    FunctionWindow window;
    display::Start(window, request.displaySizePercent);
    window.show();
    return app.exec();
}
