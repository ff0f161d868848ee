#include "TestSupport.h"

#include "panel/CoefficientPanel.h"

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
