#include "TestSupport.h"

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
