#include "Driver.h"

#include "app/Topics.h"

#include <QApplication>
#include <QtTest>

Driver::Driver()
{
    ShowAndActivate(w());
}

QStringList MenuCaptionsOf(const TopicEntry& topic)
{
    QStringList path{QString::fromLatin1(topic.menu)};
    if (topic.submenu)
        path << QString::fromLatin1(topic.submenu);
    path << QString::fromLatin1(topic.caption);
    return path;
}

namespace {

// A menu on the way opens only over a shown, active window.
bool ShownAndActive(FunctionWindow& w)
{
    if (w.isVisible() && QApplication::activeWindow() == &w)
        return true;
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowExposed(&w) && QTest::qWaitForWindowActive(&w);
}

} // namespace

bool ChooseThroughMenus(FunctionWindow& w, const QString& key)
{
    const TopicEntry* topic = FindTopic(key);
    if (!topic || !ShownAndActive(w))
        return false;
    if (topic->reachedFrom) {
        // The hyperbolic orbit: Orbits, then its text two lines down.
        if (!ChooseThroughMenus(w, QString::fromLatin1(topic->reachedFrom)))
            return false;
        for (int step = 0; step < 2; ++step)
            QTest::keyClick(w.titleTheory.sclTheory, Qt::Key_Down);
        return true;
    }
    if (topic->kind == TopicKind::Group) {
        const bool opened = OpenMenuPath(w, MenuCaptionsOf(*topic));
        CloseMenus();
        w.activateWindow();
        return opened;
    }
    return ClickMenuPath(w, MenuCaptionsOf(*topic));
}

bool ZoomThroughMenus(FunctionWindow& w, double zoom)
{
    if (!ShownAndActive(w))
        return false;
    // Four steps reach every factor from any other.
    for (int step = 0; step < 4 && w.zoomFactor < zoom; ++step)
        if (!ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Zoom Out")}))
            return false;
    for (int step = 0; step < 4 && w.zoomFactor > zoom; ++step)
        if (!ClickMenuPath(w, {QStringLiteral("View"), QStringLiteral("Zoom In")}))
            return false;
    return w.zoomFactor == zoom;
}

bool Driver::Choose(const QString& key)
{
    return ChooseThroughMenus(w(), key);
}

bool Driver::Menu(const QStringList& captions) { return ClickMenuPath(w(), captions); }

QAction* Driver::Entry(const QStringList& captions)
{
    return MenuAction(w(), captions);
}

void Driver::Type(int slot, const QString& text)
{
    ui::TextBox* box = Box(slot);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

void Driver::TypeFunction(const QString& text)
{
    ui::TextBox* box = FunctionBox();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void Driver::Degrees(bool on)
{
    Set(Tick::Degrees, on);
}

void Driver::TypeAndReplot(const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        Type(i, texts[i]);
    Replot();
}

void Driver::Replot()
{
    QTest::mousePress(ReplotButton(), Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseRelease(ReplotButton(), Qt::LeftButton, {}, QPoint(30, 12));
}

bool Driver::ZoomTo(double zoom)
{
    return ZoomThroughMenus(w(), zoom);
}

void Driver::ScrollTheory(int lines)
{
    for (int step = 0; step < std::abs(lines); ++step)
        QTest::keyClick(TheoryBar(), lines > 0 ? Qt::Key_Down : Qt::Key_Up);
}

void Driver::Toggle(Tick which)
{
    ui::CheckBox* box = Option(which);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, box->height() / 2));
}

void Driver::Set(Tick which, bool on)
{
    if ((Option(which)->Value() == 1) != on)
        Toggle(which);
}

void Driver::ClearBeforePlot(bool on)
{
    Set(Tick::ClearBeforePlot, on);
}
void Driver::PlotOnChange(bool on)
{
    Set(Tick::PlotOnChange, on);
}

QString Driver::Title() const
{
    return Label(ShownText::Title)->Caption();
}
QString Driver::GeneralForm() const
{
    return Label(ShownText::GeneralForm)->Caption();
}
QString Driver::Result() const
{
    return Label(ShownText::Result)->Caption();
}
QString Driver::SlotText(int slot) const
{
    return Box(slot)->text();
}
QList<bool> Driver::BarsShown() const
{
    QList<bool> shown;
    for (int slot = 0; slot < FunctionWindow::kSlots; ++slot)
        shown << !Bar(slot)->isHidden();
    return shown;
}

QStringList Driver::SlotNames() const
{
    QStringList names;
    for (const model::Slot& slot : Session().coefficients)
        if (slot.inUse)
            names << slot.name;
    return names;
}
QStringList Driver::TitleStripReadouts() const
{
    QStringList readouts;
    for (const QString& line : TitleStrip()->PrintedLines())
        if (line.contains(QLatin1Char('=')))
            readouts << line;
    return readouts;
}
ui::Surface* Driver::PlotArea() const
{
    return window->plotArea.picPlot;
}

ui::Label* Driver::Label(ShownText which) const
{
    const parts::PlotAreaPart& area = window->plotArea;
    const parts::EquationStripPart& strip = window->strip;
    switch (which) {
    case ShownText::Title:
        return area.lblFn;
    case ShownText::Scale:
        return area.lblScale;
    case ShownText::Readout:
        return area.lblCoord;
    case ShownText::PlusY:
        return area.lblPlusY;
    case ShownText::MinusX:
        return area.lblMinusX;
    case ShownText::PlusX:
        return area.lblPlusX;
    case ShownText::MinusY:
        return area.lblMinusY;
    case ShownText::GeneralForm:
        return strip.lblEquationForm;
    case ShownText::Result:
        return strip.lblFnResult;
    case ShownText::FunctionFault:
        return strip.lblOwnFault;
    }
    return nullptr;
}

ui::Surface* Driver::SlotName(int slot) const
{
    return window->panel.picCoeff[slot];
}
ui::TextBox* Driver::Box(int slot) const
{
    return window->panel.txtCoeff[slot];
}
ui::ScrollBar* Driver::Bar(int slot) const
{
    return window->panel.sclCoeff[slot];
}
ui::TextBox* Driver::FunctionBox() const
{
    return window->strip.txtOwnFunction;
}

ui::CheckBox* Driver::Option(Tick which) const
{
    switch (which) {
    case Tick::ClearBeforePlot:
        return window->panel.chkClear;
    case Tick::PlotOnChange:
        return window->panel.chkPlot;
    case Tick::Degrees:
        return window->strip.chkDegrees;
    }
    return nullptr;
}

ui::Light* Driver::Light(Tick which) const
{
    switch (which) {
    case Tick::ClearBeforePlot:
        return window->panel.picClrLite;
    case Tick::PlotOnChange:
        return window->panel.picPlotLite;
    case Tick::Degrees:
        return window->strip.picDegreesLite;
    }
    return nullptr;
}

ui::Surface* Driver::ReplotButton() const
{
    return window->panel.picReplot;
}
ui::Surface* Driver::TitleStrip() const
{
    return window->titleTheory.picTitle;
}
ui::Surface* Driver::TheoryText() const
{
    return window->titleTheory.picText;
}
ui::ScrollBar* Driver::TheoryBar() const
{
    return window->titleTheory.sclTheory;
}

model::Session Driver::Session() const { return window->CurrentSession(); }

QImage Driver::Picture()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    return w().Client()->grab().toImage();
}
