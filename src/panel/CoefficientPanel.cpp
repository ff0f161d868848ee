#include "panel/CoefficientPanel.h"

#include "core/Numbers.h"

namespace {

const QColor kLightOn(255, 0, 0);
const QColor kLightOff(0, 0, 0);

ui::CheckBox* OptionBox(parts::PanelPart& p, PlotOption option)
{
    return option == PlotOption::ClearBeforePlot ? p.chkClear : p.chkPlot;
}

ui::Light* OptionLight(parts::PanelPart& p, PlotOption option)
{
    return option == PlotOption::ClearBeforePlot ? p.picClrLite : p.picPlotLite;
}

// Keeps what assistive technology says about a slot in step with its name.
void NameSlotForAccessibility(parts::PanelPart& p, int slot, const QString& name)
{
    QString bare = name;
    bare.remove(QLatin1Char('=')); // "a =" reads as "a"
    bare = bare.trimmed();
    p.coefficientNames[slot] = bare;
    const QString subject =
        bare.isEmpty() ? QStringLiteral("Coefficient %1").arg(slot + 1) : QStringLiteral("Coefficient %1").arg(bare);
    p.picCoeff[slot]->setAccessibleName(bare.isEmpty() ? subject + QStringLiteral(" name") : name);
    p.txtCoeff[slot]->setAccessibleName(subject);
    p.sclCoeff[slot]->setAccessibleName(subject + QStringLiteral(" scroll bar"));
    // A slot without a name is not in use: out of the Tab order, and
    // reported as unavailable.
    p.txtCoeff[slot]->setEnabled(!bare.isEmpty());
    DescribeCoefficientValue(p, slot);
}

// A tenth until the window says what the topic on show scales by.
double StepScale(const parts::PanelPart& p, int slot) { return p.stepScale ? p.stepScale(slot) : 0.1; }

} // namespace

QString SpokenCoefficient(const parts::PanelPart& p, int slot)
{
    const QString name = p.txtCoeff[slot]->isEnabled() ? p.picCoeff[slot]->accessibleName() : QString();
    return name.isEmpty() ? QString() : name + QLatin1Char(' ') + p.txtCoeff[slot]->text();
}

void DescribeCoefficientValue(parts::PanelPart& p, int slot)
{
    const QString value = SpokenCoefficient(p, slot);
    p.sclCoeff[slot]->setAccessibleDescription(value);
    p.sclCoeff[slot]->SetReadValue(StepScale(p, slot), p.txtCoeff[slot]->text());
    // A screen reader says a focused bar's name, and Qt's report of a changed
    // description carries no text it takes: the value is the name too.
    if (!value.isEmpty())
        p.sclCoeff[slot]->setAccessibleName(value);
}

void EmptyCoefficientSlots(parts::PanelPart& p, QWidget* focus)
{
    // The slots are put away one by one below: the focus in one of them
    // would pass from each to the next as it goes, a stream of focus changes
    // that a screen reader wades through and then drops the topic's message.
    // It goes once, to Replot, which stays.
    for (int i = 0; i < parts::kSlots; ++i)
        if (focus && (focus == p.txtCoeff[i] || focus == p.sclCoeff[i]))
            p.picReplot->setFocus(Qt::OtherFocusReason);
    p.sclCoeff[0]->setMinimum(-300);
    for (int i = 0; i < parts::kSlots; ++i) {
        p.picCoeff[i]->Clear();
        NameSlotForAccessibility(p, i, QString());
        p.txtCoeff[i]->setText(QString());
        p.sclCoeff[i]->hide();
    }
}

void PrintCoefficientName(parts::PanelPart& p, int slot, const QString& name, bool clearFirst)
{
    ui::Surface* box = p.picCoeff[slot];
    if (clearFirst)
        box->Clear();
    box->SetPrintPosition(0, 0);
    box->PrintLine(name);
    NameSlotForAccessibility(p, slot, name);
}

void SetCoefficientText(parts::PanelPart& p, int slot, double v)
{
    p.txtCoeff[slot]->setText(QString::fromStdString(NumberText(v)));
}

double ReadCoefficient(const parts::PanelPart& p, int slot)
{
    return ReadNumber(p.txtCoeff[slot]->text().toStdString());
}

void ShowCoefficientSlots(parts::PanelPart& p, int count)
{
    for (int i = 0; i < count && i < parts::kSlots; ++i) {
        p.sclCoeff[i]->show();
        p.txtCoeff[i]->show();
    }
}

bool SlotInUse(const parts::PanelPart& p, int slot)
{
    return slot >= 0 && slot < parts::kSlots && !p.sclCoeff[slot]->isHidden();
}

void WriteScrolledCoefficient(parts::PanelPart& p, int slot, int alsoWrites)
{
    const double value = StepScale(p, slot) * p.sclCoeff[slot]->value();
    SetCoefficientText(p, slot, value);
    if (slot == 0 && alsoWrites >= 0)
        SetCoefficientText(p, alsoWrites, value);
}

void OnOptionClick(parts::PanelPart& p, PlotOption option)
{
    OptionLight(p, option)->SetColour(OptionBox(p, option)->Value() == 1 ? kLightOn : kLightOff);
    // The window tells what changed on show.
    if (p.optionChanged)
        p.optionChanged();
}

void OnOptionLightClick(parts::PanelPart& p, PlotOption option)
{
    ui::CheckBox* box = OptionBox(p, option);
    const bool turnOn = box->Value() == 0;
    OptionLight(p, option)->SetColour(turnOn ? kLightOn : kLightOff);
    box->SetValue(turnOn ? 1 : 0);
    // Setting the value from code counts as a click of the box itself.
    OnOptionClick(p, option);
}

void DrawReplotButton(parts::PanelPart& p, ReplotFace face, bool clearFirst)
{
    ui::Surface* button = p.picReplot;
    if (clearFirst)
        button->Clear();
    struct Print {
        int x, y;
        QColor colour;
    };
    const Print raised[] = {{0, 0, QColor(255, 255, 255)}, {2, 2, QColor(127, 127, 127)}, {1, 1, QColor(0, 0, 127)}};
    const Print pressed[] = {{1, 1, QColor(127, 127, 127)}, {3, 3, QColor(255, 255, 255)}, {2, 2, QColor(0, 0, 127)}};
    for (const Print& print : face == ReplotFace::Raised ? raised : pressed) {
        button->SetForeColor(print.colour);
        button->SetPrintPosition(print.x, print.y);
        button->PrintLine(QStringLiteral("Replot"));
    }
}

void OnReplotPress(parts::PanelPart& p) { DrawReplotButton(p, ReplotFace::Pressed); }
