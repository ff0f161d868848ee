#include "ui/Look.h"

#include "ui/Surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {

Look& Current()
{
    static Look look;
    return look;
}

unsigned generation = 0;

const char* const kTextColour = "quillmarkTextColour";
const char* const kBackgroundColour = "quillmarkBackgroundColour";
const char* const kWindowColour = "quillmarkWindowColour";

void ShowControlColours(QWidget* widget)
{
    const QVariant text = widget->property(kTextColour);
    const QVariant background = widget->property(kBackgroundColour);
    const QVariant window = widget->property(kWindowColour);
    if (!text.isValid() && !background.isValid() && !window.isValid())
        return;
    const Look& look = CurrentLook();
    const std::uint8_t part = PartOf(widget);
    QPalette palette = widget->palette();
    if (text.isValid()) {
        const QColor shownText = look.Colour(text.value<QColor>(), part);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, shownText);
    }
    if (background.isValid()) {
        const QColor shownBackground = look.Colour(background.value<QColor>(), part);
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, shownBackground);
    }
    if (window.isValid())
        palette.setColor(QPalette::Window, look.Colour(window.value<QColor>(), part));
    // The style outlines a text box in a darker shade of its window colour,
    // which on a black ground is black: under a look it takes the look's
    // outline, so that an empty box still shows where it is.
    if (!look.Plain() && background.isValid() && qobject_cast<QLineEdit*>(widget)) {
        // The style's outline is its window colour darkened by 140 %: that
        // colour lightened as much gives the look's own outline.
        palette.setColor(QPalette::Window, look.boxFrame.isValid() ? look.boxFrame.lighter(140)
                                                                   : QApplication::palette().color(QPalette::Button));
    }
    widget->setPalette(palette);
}

} // namespace

const Look& CurrentLook()
{
    return Current();
}

unsigned LookGeneration()
{
    return generation;
}

void SetLook(Look look)
{
    Current() = std::move(look);
    ++generation;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ShowControlColours(window);
        for (QWidget* widget : window->findChildren<QWidget*>())
            ShowControlColours(widget);
        window->update();
        for (QWidget* widget : window->findChildren<QWidget*>())
            widget->update();
    }
}

void SetControlColours(QWidget* widget, const QColor& text, const QColor& background)
{
    widget->setProperty(kTextColour, text.isValid() ? QVariant(text) : QVariant());
    widget->setProperty(kBackgroundColour, background.isValid() ? QVariant(background) : QVariant());
    ShowControlColours(widget);
}

void SetWindowColour(QWidget* widget, const QColor& background)
{
    widget->setProperty(kWindowColour, background);
    ShowControlColours(widget);
}

std::uint8_t PartOf(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (const auto* surface = qobject_cast<const Surface*>(up))
            return surface->Part();
    return 0;
}

} // namespace ui
