#include "Driver.h"

#include "app/Topics.h"

#include <QApplication>
#include <QtTest>

namespace {

void ClickOption(ui::CheckBox* box, bool on)
{
    if ((box->Value() == 1) != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, box->height() / 2));
}

} // namespace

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

bool Driver::Choose(const QString& key)
{
    const TopicEntry* topic = FindTopic(key);
    if (!topic)
        return false;
    if (topic->reachedFrom) {
        // The hyperbolic orbit: Orbits, then its text two lines down.
        if (!Choose(QString::fromLatin1(topic->reachedFrom)))
            return false;
        ScrollTheory(2);
        return true;
    }
    if (topic->kind == TopicKind::Group) {
        const bool opened = OpenMenuPath(w(), MenuCaptionsOf(*topic));
        CloseMenus();
        w().activateWindow();
        return opened;
    }
    return ClickMenuPath(w(), MenuCaptionsOf(*topic));
}

bool Driver::Menu(const QStringList& captions) { return ClickMenuPath(w(), captions); }

void Driver::Type(int slot, const QString& text)
{
    ui::TextBox* box = w().panel.txtCoeff[slot];
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

void Driver::TypeFunction(const QString& text)
{
    ui::TextBox* box = w().strip.txtOwnFunction;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void Driver::Degrees(bool on)
{
    ClickOption(w().strip.chkDegrees, on);
}

void Driver::TypeAndReplot(const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        Type(i, texts[i]);
    Replot();
}

void Driver::Replot()
{
    QTest::mousePress(w().panel.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseRelease(w().panel.picReplot, Qt::LeftButton, {}, QPoint(30, 12));
}

bool Driver::ZoomTo(double zoom)
{
    // Four steps reach every factor from any other.
    for (int step = 0; step < 4 && w().zoomFactor < zoom; ++step)
        if (!Menu({QStringLiteral("View"), QStringLiteral("Zoom Out")}))
            return false;
    for (int step = 0; step < 4 && w().zoomFactor > zoom; ++step)
        if (!Menu({QStringLiteral("View"), QStringLiteral("Zoom In")}))
            return false;
    return w().zoomFactor == zoom;
}

void Driver::ScrollTheory(int lines)
{
    for (int step = 0; step < std::abs(lines); ++step)
        QTest::keyClick(w().titleTheory.sclTheory, lines > 0 ? Qt::Key_Down : Qt::Key_Up);
}

void Driver::ClearBeforePlot(bool on)
{
    ClickOption(w().panel.chkClear, on);
}
void Driver::PlotOnChange(bool on)
{
    ClickOption(w().panel.chkPlot, on);
}

QString Driver::Title() const
{
    return window->plotArea.lblFn->Caption();
}
QString Driver::GeneralForm() const
{
    return window->strip.lblEquationForm->Caption();
}
QString Driver::Result() const
{
    return window->strip.lblFnResult->Caption();
}
QString Driver::SlotText(int slot) const
{
    return window->panel.txtCoeff[slot]->text();
}
QStringList Driver::TitleStripReadouts() const
{
    QStringList readouts;
    for (const QString& line : window->titleTheory.picTitle->PrintedLines())
        if (line.contains(QLatin1Char('=')))
            readouts << line;
    return readouts;
}
model::Session Driver::Session() const { return window->CurrentSession(); }

QImage Driver::Picture()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    return w().Client()->grab().toImage();
}
