#include "cli/Export.h"

#include "app/FunctionWindow.h"
#include "output/Export.h"
#include "output/Handout.h"
#include "panel/CoefficientPanel.h"
#include "plot/Zoom.h"

#include <QAction>
#include <QHash>
#include <QMenu>

#include <cstdio>

namespace cli {

namespace {

using EntryOf = QHash<const QAction*, ui::MenuEntry*>;

bool FindIn(ui::MenuEntry* menu, const EntryOf& entries, const QString& caption, std::vector<ui::MenuEntry*>& path)
{
    path.push_back(menu);
    for (const QAction* action : menu->Menu()->actions()) {
        ui::MenuEntry* entry = entries.value(action);
        if (!entry)
            continue;
        if (entry->Menu()) {
            if (FindIn(entry, entries, caption, path))
                return true;
        } else if (entry->Caption().compare(caption, Qt::CaseInsensitive) == 0) {
            path.push_back(entry);
            return true;
        }
    }
    path.pop_back();
    return false;
}

// The number of coefficient slots in use.
int SlotsInUse(const FunctionWindow& w)
{
    int count = 0;
    for (int slot = 0; slot < FunctionWindow::kSlots; ++slot)
        if (SlotInUse(w, slot))
            ++count;
    return count;
}

QString PlotName(const std::vector<ui::MenuEntry*>& path)
{
    return path.back()->Caption();
}

void PassOnlySevere(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void QuietToolkitWarnings()
{
    qInstallMessageHandler(PassOnlySevere);
}

std::vector<ui::MenuEntry*> PlotMenuPath(FunctionWindow& w, const QString& caption)
{
    EntryOf entries;
    for (ui::MenuEntry* entry : w.findChildren<ui::MenuEntry*>())
        entries.insert(entry->Action(), entry);
    std::vector<ui::MenuEntry*> path;
    for (ui::MenuEntry* top : {w.mnSelectFunction, w.mnExamples})
        if (FindIn(top, entries, caption, path))
            return path;
    return {};
}

int RunExport(const Request& request)
{
    FunctionWindow w;
    const std::vector<ui::MenuEntry*> path = PlotMenuPath(w, request.plotCaption);
    if (path.empty())
        return Fault(QStringLiteral("'%1' is not a function or example of the Function or Examples menu")
                         .arg(request.plotCaption));
    for (ui::MenuEntry* entry : path)
        entry->Click();

    if (!request.coefficients.isEmpty()) {
        const int inUse = SlotsInUse(w);
        if (request.coefficients.size() > inUse)
            return Fault(QStringLiteral("%1 has %2 coefficient slot(s); %3 values were given")
                             .arg(PlotName(path))
                             .arg(inUse)
                             .arg(request.coefficients.size()));
        for (int i = 0; i < request.coefficients.size(); ++i) {
            const QString& text = request.coefficients[i];
            if (text.size() > w.txtCoeff[i]->maxLength())
                return Fault(QStringLiteral("value %1 is longer than a coefficient box takes (%2 characters)")
                                 .arg(i + 1)
                                 .arg(w.txtCoeff[i]->maxLength()));
            w.txtCoeff[i]->setText(text);
        }
        OnReplotPress(w);
        OnReplotRelease(w);
    }
    // The steps past a limit would only draw the same picture again.
    for (int step = 0; step < request.zoomIn && CanZoomIn(w); ++step)
        ZoomIn(w);
    for (int step = 0; step < request.zoomOut && CanZoomOut(w); ++step)
        ZoomOut(w);

    const output::Choice choice{request.wholeWindow ? output::Area::WholeWindow : output::Area::PlotWithEquations,
                                request.inkSaver || request.handout};
    QByteArray bytes;
    if (request.handout) {
        bytes = output::HandoutBytes(w, choice, output::LocalePageSize());
    } else {
        const std::optional<output::Format> format = output::FormatOfFile(request.exportFile);
        if (!format)
            return Fault(QStringLiteral("'%1' has no picture format's extension").arg(request.exportFile));
        bytes = output::PictureBytes(w, *format, choice, request.sizeFactor);
    }
    if (const std::optional<QString> reason = output::WriteWholeFile(request.exportFile, bytes))
        return Fault(output::WriteFaultMessage(request.exportFile, *reason));
    return 0;
}

} // namespace cli
