#include "TestSupport.h"

#include "panel/CoefficientPanel.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>

std::vector<DrawRecorder::DrawnLine> DrawRecorder::LinesOf(const QColor& colour) const
{
    std::vector<DrawnLine> result;
    for (const DrawnLine& line : lines)
        if (line.colour == colour)
            result.push_back(line);
    return result;
}

WindowFixture::WindowFixture() : window(std::make_unique<FunctionWindow>())
{
    window->picPlot->SetObserver(&plot);
}

WindowFixture::~WindowFixture()
{
    window->picPlot->SetObserver(nullptr);
}

void Choose(std::initializer_list<ui::MenuEntry*> path)
{
    for (ui::MenuEntry* entry : path)
        entry->Click();
}

QString PrintedText(const ui::Surface* surface) { return surface->accessibleDescription(); }

void TypeAndReplot(FunctionWindow& w, const QStringList& texts)
{
    for (int i = 0; i < texts.size() && i < FunctionWindow::kSlots; ++i)
        w.txtCoeff[i]->setText(texts[i]);
    OnReplotRelease(w);
}

QStringList CoefficientNames(const FunctionWindow& w)
{
    QStringList names;
    for (const ui::Surface* box : w.picCoeff)
        names << PrintedText(box);
    return names;
}

QStringList CoefficientTexts(const FunctionWindow& w)
{
    QStringList texts;
    for (const ui::TextBox* box : w.txtCoeff)
        texts << box->text();
    return texts;
}

bool LinesDrawnWithinView(const DrawRecorder& recorder, double zoom)
{
    const double across = 181.0 * zoom;
    const double down = 121.0 * zoom;
    auto inside = [&](QPointF p) {
        return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) <= across && std::abs(p.y()) <= down;
    };
    for (const auto& line : recorder.lines)
        if (!inside(line.drawn.p1()) || !inside(line.drawn.p2()))
            return false;
    return true;
}

std::optional<QString> RunTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
