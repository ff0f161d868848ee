// Renders the main window after a sequence of menu choices into a PNG file,
// for looking at pictures and for the README's screenshot.
// Usage: quillmark_snapshot OUT.png [Caption/Caption/...] ...
// Each argument after the file is a path of menu captions, chosen in order,
// e.g. "Function/Trigonometric/Sine" or "View/Zoom In".
#include "app/FunctionWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>

namespace {

QAction* FindAction(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions)
        if (action->text() == caption)
            return action;
    return nullptr;
}

bool ChoosePath(FunctionWindow& window, const QString& path)
{
    QList<QAction*> actions = window.menuBar()->actions();
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        QString caption = parts[i];
        QAction* action = FindAction(actions, caption);
        // A caption may itself hold a slash ("Exp/Log").
        while (!action && i + 1 < parts.size()) {
            caption += QLatin1Char('/') + parts[++i];
            action = FindAction(actions, caption);
        }
        if (!action)
            return false;
        if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow();
            actions = menu->actions();
        } else {
            action->trigger();
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [menu/path ...]\n", argv[0]);
        return 2;
    }
    FunctionWindow window;
    window.show();
    QApplication::processEvents();
    for (int i = 2; i < argc; ++i) {
        if (!ChoosePath(window, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "no such menu path: %s\n", argv[i]);
            return 1;
        }
        QApplication::processEvents();
    }
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
