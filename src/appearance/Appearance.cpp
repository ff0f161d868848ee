/*
 * Puts one theme and one line width into effect for the whole application and keeps the View
 * menu's ticks and the stored settings in step with them. A menu click goes through ShowTheme or
 * ShowLineWidth into Apply, which shows the look, moves the ticks and stores the choice. Start
 * takes the same path at launch, but with storing held off. AddMenuEntries has to run before
 * Start, which finds the object by name and returns without doing anything when there is none.
 */
#include "appearance/Appearance.h"

#include "settings/DisplaySettings.h"
#include "ui/Window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>

#include <algorithm>

namespace appearance {

namespace {

// The style's own palette, kept from before any theme gave the toolkit
// another, to go back to with the program's own theme.
const QPalette& StylePalette()
{
    static const QPalette palette = QApplication::palette();
    return palette;
}

void ShowEverywhere(const theme::Theme& shown, int lineWidth)
{
    const std::optional<QPalette> palette = theme::PaletteOf(shown);
    // Asked for before any setPalette below: the first call fixes the static, so a later one would
    // keep a theme's palette as the style's own.
    const QPalette& style = StylePalette();
    if (palette)
        QApplication::setPalette(*palette);
    else if (QApplication::palette() != style)
        QApplication::setPalette(style);
    ui::SetLook(theme::LookOf(shown, lineWidth));
}

QStringList ThemeKeys()
{
    QStringList keys;
    for (const theme::Theme& t : theme::Themes())
        keys.append(QLatin1String(t.key));
    return keys;
}

} // namespace

Appearance::Appearance(ui::Window& w, ui::MenuEntry* view) : QObject(&w), theme_(&theme::Classic())
{
    setObjectName(QStringLiteral("appearance"));
    view->AddSeparator();
    mnTheme = view->AddSubmenu(QStringLiteral("Theme"));
    auto* themes = new QActionGroup(this);
    for (const theme::Theme& t : theme::Themes()) {
        ui::MenuEntry* entry = mnTheme->AddItem(t.caption);
        entry->Action()->setCheckable(true);
        themes->addAction(entry->Action());
        // Must point into theme::Themes() itself, not at a copy, as ShowChecks tells the theme on
        // show by its address.
        const theme::Theme* chosen = &t;
        entry->OnClick([this, chosen] { ShowTheme(*chosen); });
        mnThemes.push_back(entry);
    }
    mnLineWidth = view->AddSubmenu(QStringLiteral("Line Width"));
    auto* widths = new QActionGroup(this);
    for (int width : kMenuWidths) {
        ui::MenuEntry* entry = mnLineWidth->AddItem(QString::number(width));
        entry->Action()->setCheckable(true);
        widths->addAction(entry->Action());
        entry->OnClick([this, width] { ShowLineWidth(width); });
        mnWidths.push_back(entry);
    }
    ShowChecks();
}

void Appearance::ShowTheme(const theme::Theme& chosen)
{
    // Only the address is kept, so chosen has to outlive this object.
    theme_ = &chosen;
    Apply();
}

void Appearance::ShowLineWidth(int width)
{
    lineWidth_ = std::clamp(width, theme::kSmallestLineWidth, theme::kLargestLineWidth);
    Apply();
}

void Appearance::Apply()
{
    ShowEverywhere(*theme_, lineWidth_);
    ShowChecks();
    // Set only while Start runs: the look is shown and ticked by then, but not written.
    if (starting_)
        return;
    settings::Look look;
    look.theme = QString::fromLatin1(theme_->key);
    look.lineWidth = lineWidth_;
    settings::WriteLook(look);
}

void Appearance::ShowChecks()
{
    const std::vector<theme::Theme>& themes = theme::Themes();
    for (std::size_t i = 0; i < mnThemes.size(); ++i)
        mnThemes[i]->Action()->setChecked(&themes[i] == theme_);
    // A width that kMenuWidths lacks leaves every entry unticked.
    for (std::size_t i = 0; i < mnWidths.size(); ++i)
        mnWidths[i]->Action()->setChecked(kMenuWidths[i] == lineWidth_);
}

void AddMenuEntries(ui::Window& w, ui::MenuEntry* view)
{
    // The window owns it as its QObject parent, so the pointer can be dropped here; Of finds it
    // again.
    new Appearance(w, view);
}

Appearance* Of(ui::Window& w)
{
    return w.findChild<Appearance*>(QStringLiteral("appearance"));
}

void Start(ui::Window& w, std::optional<QString> themeKey, std::optional<int> lineWidth)
{
    Appearance* appearance = Of(w);
    if (!appearance)
        return;
    const settings::Look stored = settings::ReadLook(ThemeKeys());
    // The command line's key wins over the stored one; if it names no theme, Classic is shown, not
    // the stored theme.
    const theme::Theme* chosen = theme::Find(themeKey ? *themeKey : stored.theme);
    // Nothing is stored at start-up: what the command line asks is for
    // this run only, and what was stored is stored already.
    appearance->starting_ = true;
    appearance->theme_ = chosen ? chosen : &theme::Classic();
    appearance->lineWidth_ = std::clamp(lineWidth ? *lineWidth : stored.lineWidth, theme::kSmallestLineWidth,
                                        theme::kLargestLineWidth);
    // The program's own look needs nothing done: it is what was drawn.
    if (appearance->theme_ != &theme::Classic() || appearance->lineWidth_ != 1)
        appearance->Apply();
    appearance->starting_ = false;
}

void ShowForPictures(std::optional<QString> themeKey, std::optional<int> lineWidth)
{
    const theme::Theme* chosen = themeKey ? theme::Find(*themeKey) : nullptr;
    const theme::Theme& shown = chosen ? *chosen : theme::Classic();
    // With no width given this is 1, and together with Classic that leaves the look untouched.
    const int width = std::clamp(lineWidth.value_or(1), theme::kSmallestLineWidth, theme::kLargestLineWidth);
    if (&shown != &theme::Classic() || width != 1)
        ShowEverywhere(shown, width);
}

} // namespace appearance
