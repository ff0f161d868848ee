#include "panel/CoefficientPanel.h"

#include "app/FunctionWindow.h"
#include "app/TitleStrip.h"
#include "app/Topics.h"
#include "core/Numbers.h"
#include "speech/Speech.h"

namespace {

const QColor kLightOn(255, 0, 0);
const QColor kLightOff(0, 0, 0);

ui::CheckBox* OptionBox(FunctionWindow& w, PlotOption option)
{
    return option == PlotOption::ClearBeforePlot ? w.panel.chkClear : w.panel.chkPlot;
}

ui::Light* OptionLight(FunctionWindow& w, PlotOption option)
{
    return option == PlotOption::ClearBeforePlot ? w.panel.picClrLite : w.panel.picPlotLite;
}

// Keeps what assistive technology says about a slot in step with its name.
void NameSlotForAccessibility(FunctionWindow& w, int slot, const QString& name)
{
    QString bare = name;
    bare.remove(QLatin1Char('=')); // "a =" reads as "a"
    bare = bare.trimmed();
    w.coefficientNames[slot] = bare;
    const QString subject =
        bare.isEmpty() ? QStringLiteral("Coefficient %1").arg(slot + 1) : QStringLiteral("Coefficient %1").arg(bare);
    w.panel.picCoeff[slot]->setAccessibleName(bare.isEmpty() ? subject + QStringLiteral(" name") : name);
    w.panel.txtCoeff[slot]->setAccessibleName(subject);
    w.panel.sclCoeff[slot]->setAccessibleName(subject + QStringLiteral(" scroll bar"));
    // A slot without a name is not in use: out of the Tab order, and
    // reported as unavailable.
    w.panel.txtCoeff[slot]->setEnabled(!bare.isEmpty());
    DescribeCoefficientValue(w, slot);
}

} // namespace

QString SpokenCoefficient(const FunctionWindow& w, int slot)
{
    const QString name = w.panel.txtCoeff[slot]->isEnabled() ? w.panel.picCoeff[slot]->accessibleName() : QString();
    return name.isEmpty() ? QString() : name + QLatin1Char(' ') + w.panel.txtCoeff[slot]->text();
}

namespace {

// What one step of a slot's bar is worth: the topic's own scale first, then
// its group's, then a tenth.
double StepScale(const FunctionWindow& w, int slot)
{
    const TopicEntry* topic = FindTopic(w.currentTopic);
    const TopicEntry* group = FindTopic(w.currentGroup);
    for (const TopicEntry* entry : {topic, group})
        if (entry && entry->scrollScale[slot] != 0.0)
            return entry->scrollScale[slot];
    return 0.1;
}

} // namespace

void DescribeCoefficientValue(FunctionWindow& w, int slot)
{
    const QString value = SpokenCoefficient(w, slot);
    w.panel.sclCoeff[slot]->setAccessibleDescription(value);
    w.panel.sclCoeff[slot]->SetReadValue(StepScale(w, slot), w.panel.txtCoeff[slot]->text());
    // A screen reader says a focused bar's name, and Qt's report of a changed
    // description carries no text it takes: the value is the name too.
    if (!value.isEmpty())
        w.panel.sclCoeff[slot]->setAccessibleName(value);
}

void ResetCoefficientSlots(FunctionWindow& w)
{
    // The slots are put away one by one below: the focus in one of them
    // would pass from each to the next as it goes, a stream of focus changes
    // that a screen reader wades through and then drops the topic's message.
    // It goes once, to Replot, which stays.
    QWidget* focus = w.focusWidget();
    for (int i = 0; i < FunctionWindow::kSlots; ++i)
        if (focus && (focus == w.panel.txtCoeff[i] || focus == w.panel.sclCoeff[i]))
            w.panel.picReplot->setFocus(Qt::OtherFocusReason);
    w.panel.sclCoeff[0]->setMinimum(-300);
    for (int i = 0; i < FunctionWindow::kSlots; ++i) {
        w.panel.picCoeff[i]->Clear();
        NameSlotForAccessibility(w, i, QString());
        w.panel.txtCoeff[i]->setText(QString());
        w.panel.sclCoeff[i]->hide();
    }
    if (w.panel.chkClear->Value() == 1 || w.combinedDrawing == 1)
        w.plotArea.picPlot->Clear();
    w.titleTheory.picTitle->Clear();
    PrintTitle(w);
}

void PrintCoefficientName(FunctionWindow& w, int slot, const QString& name, bool clearFirst)
{
    ui::Surface* box = w.panel.picCoeff[slot];
    if (clearFirst)
        box->Clear();
    box->SetPrintPosition(0, 0);
    box->PrintLine(name);
    NameSlotForAccessibility(w, slot, name);
}

void SetCoefficientText(FunctionWindow& w, int slot, double v)
{
    w.panel.txtCoeff[slot]->setText(QString::fromStdString(NumberText(v)));
}

double ReadCoefficient(const FunctionWindow& w, int slot)
{
    return ReadNumber(w.panel.txtCoeff[slot]->text().toStdString());
}

void ShowCoefficientSlots(FunctionWindow& w, int count)
{
    for (int i = 0; i < count && i < FunctionWindow::kSlots; ++i) {
        w.panel.sclCoeff[i]->show();
        w.panel.txtCoeff[i]->show();
    }
}

bool SlotInUse(const FunctionWindow& w, int slot)
{
    return slot >= 0 && slot < FunctionWindow::kSlots && !w.panel.sclCoeff[slot]->isHidden();
}

void OnCoefficientScrollChange(FunctionWindow& w, int slot)
{
    const int v = w.panel.sclCoeff[slot]->value();
    w.lastSlotChanged = slot;
    const TopicEntry* topic = FindTopic(w.currentTopic);
    const double scale = StepScale(w, slot);
    SetCoefficientText(w, slot, scale * v);
    if (slot == 0 && topic && topic->firstBarAlsoWrites >= 0)
        SetCoefficientText(w, topic->firstBarAlsoWrites, scale * v);
    if (w.panel.chkPlot->Value() == 1 && w.replotSuppressed == 0)
        ReplotCurrentTopic(w);
}

void OnCoefficientScrollFocus(FunctionWindow& w, int) { w.replotSuppressed = 0; }

void OnOptionClick(FunctionWindow& w, PlotOption option)
{
    OptionLight(w, option)->SetColour(OptionBox(w, option)->Value() == 1 ? kLightOn : kLightOff);
    w.NoteChange();
}

void OnOptionLightClick(FunctionWindow& w, PlotOption option)
{
    ui::CheckBox* box = OptionBox(w, option);
    const bool turnOn = box->Value() == 0;
    OptionLight(w, option)->SetColour(turnOn ? kLightOn : kLightOff);
    box->SetValue(turnOn ? 1 : 0);
    // Setting the value from code counts as a click of the box itself.
    OnOptionClick(w, option);
}

void DrawReplotButton(FunctionWindow& w, ReplotFace face, bool clearFirst)
{
    ui::Surface* button = w.panel.picReplot;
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

void OnReplotPress(FunctionWindow& w) { DrawReplotButton(w, ReplotFace::Pressed); }

void OnReplotRelease(FunctionWindow& w)
{
    DrawReplotButton(w, ReplotFace::Raised);
    speech::ReplotAsked(w);
    ReplotCurrentTopic(w);
}
