#pragma once

#include "theme/Theme.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace ui {
class MenuEntry;
class Window;
}

namespace appearance {

// The line widths the View menu offers, in design pixels.
inline const std::vector<int> kMenuWidths = {1, 2, 3};

// The colours and line widths the window shows in: the View menu's Theme
// and Line Width entries, and what of them is remembered between runs.
class Appearance : public QObject {
    Q_OBJECT
public:
    // Its entries go to the end of view.
    Appearance(ui::Window& w, ui::MenuEntry* view);

    const theme::Theme& Shown() const { return *theme_; }
    int LineWidth() const { return lineWidth_; }

    // From the menu or the command line: everything shows in it at once.
    void ShowTheme(const theme::Theme& chosen);
    void ShowLineWidth(int width);

    ui::MenuEntry* mnTheme = nullptr;
    std::vector<ui::MenuEntry*> mnThemes; // in the order of theme::Themes()
    ui::MenuEntry* mnLineWidth = nullptr;
    std::vector<ui::MenuEntry*> mnWidths; // in the order of kMenuWidths

private:
    void Apply();
    void ShowChecks();

    const theme::Theme* theme_;
    int lineWidth_ = 1;
    bool starting_ = false;
    friend void Start(ui::Window& w, std::optional<QString> theme, std::optional<int> lineWidth);
};

// Adds the entries to the View menu, after every other.
void AddMenuEntries(ui::Window& w, ui::MenuEntry* view);
Appearance* Of(ui::Window& w);
// At start-up: the theme and width asked for on the command line, each
// for this run only, or the ones remembered.
void Start(ui::Window& w, std::optional<QString> theme, std::optional<int> lineWidth);
// For a run that shows no window and only writes pictures: what the
// command line asked for, nothing remembered.
void ShowForPictures(std::optional<QString> theme, std::optional<int> lineWidth);

} // namespace appearance
