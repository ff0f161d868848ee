// Renders the main window after a sequence of menu choices into a PNG file,
// for looking at pictures and for the README's screenshot.
// Usage: quillmark_snapshot OUT.png [Caption/Caption/...] ...
// Each argument after the file is a path of menu captions, chosen in order,
// e.g. "Function/Trigonometric/Sine" or "View/Zoom In".
//
//   quillmark_snapshot --sweep=EVERY,COUNT OUT.png ... "View/Animate/a"
// writes COUNT frames of the animation the menu paths started, one every
// EVERY steps, as OUT-000.png, OUT-001.png, ... (for an animated picture).
#include "app/FunctionWindow.h"
#include "teach/TeachingTools.h"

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

// "EVERY,COUNT" with 1 <= EVERY <= 1000 and 1 <= COUNT <= 1000.
bool ReadSweep(const QString& text, int& every, int& count)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    every = parts[0].toInt(&ok1);
    count = parts[1].toInt(&ok2);
    return ok1 && ok2 && every >= 1 && every <= 1000 && count >= 1 && count <= 1000;
}

QString FrameName(const QString& out, int frame)
{
    QString base = out;
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-%1.png").arg(frame, 3, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int every = 0;
    int frames = 0;
    int first = 1;
    if (argc >= 2 && QString::fromLocal8Bit(argv[1]).startsWith(QLatin1String("--sweep="))) {
        if (!ReadSweep(QString::fromLocal8Bit(argv[1]).mid(8), every, frames)) {
            std::fprintf(stderr, "--sweep wants EVERY,COUNT, each from 1 to 1000: %s\n", argv[1]);
            return 2;
        }
        first = 2;
    }
    if (argc < first + 1) {
        std::fprintf(stderr, "usage: %s [--sweep=EVERY,COUNT] OUT.png [menu/path ...]\n", argv[0]);
        return 2;
    }
    FunctionWindow window;
    window.show();
    QApplication::processEvents();
    for (int i = first + 1; i < argc; ++i) {
        if (!ChoosePath(window, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "no such menu path: %s\n", argv[i]);
            return 1;
        }
        QApplication::processEvents();
    }
    const QString out = QString::fromLocal8Bit(argv[first]);
    if (frames == 0)
        return window.grab().save(out) ? 0 : 1;
    teach::Animator& animator = teach::TeachingToolsOf(window)->animator;
    if (!animator.Running()) {
        std::fprintf(stderr, "--sweep needs an animation started by the menu paths (View/Animate/...)\n");
        return 1;
    }
    // The frames come from the steps, not from the clock.
    animator.Stop();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0)
            for (int step = 0; step < every; ++step)
                animator.StepBy(1);
        QApplication::processEvents();
        if (!window.grab().save(FrameName(out, frame)))
            return 1;
    }
    return 0;
}
