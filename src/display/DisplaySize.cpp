#include "display/DisplaySize.h"

#include "settings/DisplaySettings.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace display {

DisplaySize::DisplaySize(ui::Window& w, ui::MenuEntry* view, Announce announce)
    : QObject(&w), w_(w), announce_(std::move(announce))
{
    setObjectName(QStringLiteral("displaySize"));
    view->AddSeparator();
    mnDisplaySize = view->AddSubmenu(QStringLiteral("Display Size"));
    auto* group = new QActionGroup(this);
    // None is checked while the content shows at a size not in the list.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int percent : kMenuSizes) {
        ui::MenuEntry* entry = mnDisplaySize->AddItem(QString::number(percent) + QLatin1Char('%'));
        entry->Action()->setCheckable(true);
        group->addAction(entry->Action());
        entry->OnClick([this, percent] { ShowAt(percent); });
        mnSizes.push_back(entry);
    }
    // What fits is asked again each time: the window may be on another
    // screen, or a panel may have come.
    mnDisplaySize->AlsoOnOpen([this] { ShowChecks(); });
    mnDisplaySize->AddSeparator();
    mnFitToScreen = mnDisplaySize->AddItem(QStringLiteral("Fit to Screen"));
    mnFitToScreen->OnClick([this] { FitToScreen(); });
    mnFullScreen = view->AddItem(QStringLiteral("Full Screen"), {QKeySequence(Qt::Key_F11)});
    mnFullScreen->Action()->setCheckable(true);
    mnFullScreen->OnClick([this] { SetFullScreen(mnFullScreen->Action()->isChecked()); });

    // A size up and down are read from the keys themselves: as shortcuts,
    // X11 also offers Ctrl+Shift+= as Ctrl++, which is Zoom In's, and Qt then
    // runs neither.
    QCoreApplication::instance()->installEventFilter(this);
    actual = w.AddShortcut({QKeySequence(Qt::CTRL | Qt::Key_0)});
    actual->OnClick([this] { ShowAt(100); });
    // Esc belongs to whoever else wants it, except in full screen.
    leave = w.AddShortcut({QKeySequence(Qt::Key_Escape)});
    leave->Action()->setEnabled(false);
    leave->OnClick([this] { SetFullScreen(false); });

    connect(w.Client(), &ui::Form::ContentScaleChanged, this, [this] {
        ShowChecks();
        Remember();
    });
    connect(&w, &ui::Window::StateChanged, this, [this] {
        leave->Action()->setEnabled(FullScreen());
        ShowChecks();
        Remember();
    });
    remember_.setSingleShot(true);
    remember_.setInterval(1000);
    connect(&remember_, &QTimer::timeout, this, [this] { settings::WriteDisplay(toRemember_); });
    ShowChecks();
}

DisplaySize::~DisplaySize()
{
    if (remember_.isActive())
        settings::WriteDisplay(toRemember_);
}

namespace {

// Whether a dialog belongs to the window, directly or through another dialog.
bool OwnedBy(const QWidget* dialog, const QWidget* window)
{
    for (const QWidget* owner = dialog->parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window() == window)
            return true;
    return false;
}

// What a dialog of the toolkit's shows at 100%, kept on it the first time
// it is shown at another size.
const char* const kDesignFont = "quillmarkDesignFont";
const char* const kDesignSize = "quillmarkDesignSize";
const char* const kDesignIconSize = "quillmarkDesignIconSize";

template <class Widget> void ScaleIcons(QWidget& dialog, double factor)
{
    for (Widget* widget : dialog.findChildren<Widget*>()) {
        if (!widget->property(kDesignIconSize).isValid())
            widget->setProperty(kDesignIconSize, widget->iconSize());
        const QSize design = widget->property(kDesignIconSize).toSize();
        widget->setIconSize(QSize(static_cast<int>(std::lround(design.width() * factor)),
                                  static_cast<int>(std::lround(design.height() * factor))));
    }
}

// The dialog's texts, icons and with them its layout at the factor, before
// it is first drawn: the layouts of the toolkit's own dialogs grow with
// their fonts.
void ShowDialogAt(QDialog& dialog, double factor)
{
    if (auto* secondary = qobject_cast<ui::SecondaryWindow*>(&dialog)) {
        secondary->ShowAtScale(factor);
        return;
    }
    if (!dialog.property(kDesignFont).isValid()) {
        dialog.setProperty(kDesignFont, dialog.font());
        dialog.setProperty(kDesignSize, dialog.size());
    }
    const QFont design = dialog.property(kDesignFont).value<QFont>();
    dialog.setFont(ui::ScaledFont(design, factor));
    ScaleIcons<QAbstractItemView>(dialog, factor);
    ScaleIcons<QToolBar>(dialog, factor);
    ScaleIcons<QAbstractButton>(dialog, factor);
    // Columns as wide as their headings in the new font, and panes split in
    // the same proportion at the new width.
    for (QHeaderView* header : dialog.findChildren<QHeaderView*>())
        header->resizeSections(QHeaderView::ResizeToContents);
    for (QSplitter* splitter : dialog.findChildren<QSplitter*>()) {
        if (!splitter->property(kDesignSize).isValid())
            splitter->setProperty(kDesignSize, QVariant::fromValue(splitter->sizes()));
        QList<int> sizes = splitter->property(kDesignSize).value<QList<int>>();
        for (int& size : sizes)
            size = static_cast<int>(std::lround(size * factor));
        splitter->setSizes(sizes);
    }
    if (QLayout* layout = dialog.layout())
        layout->activate();
    // As large as at 100% times the factor, as far as the screen allows.
    const QSize designSize = dialog.property(kDesignSize).toSize();
    QSize size = QSize(static_cast<int>(std::lround(designSize.width() * factor)),
                       static_cast<int>(std::lround(designSize.height() * factor)))
                     .expandedTo(dialog.sizeHint());
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size.expandedTo(dialog.minimumSize()));
}

} // namespace

bool DisplaySize::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // A dialog shown at another size than 100% follows the window's, or
        // one that was, back again.
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && OwnedBy(dialog, &w_) &&
            (std::abs(Percent() - 100.0) > 1e-9 || dialog->property(kDesignFont).isValid() ||
             qobject_cast<ui::SecondaryWindow*>(dialog)))
            ShowDialogAt(*dialog, Percent() / 100.0);
        return false;
    }
    if (event->type() == QEvent::Expose && refitWhenShown_ && watched == static_cast<QObject*>(w_.windowHandle())) {
        // The frame the window manager adds is known only now.
        refitWhenShown_ = false;
        QTimer::singleShot(0, this, [this] { RefitShown(); });
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &w_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        step = 1;
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        step = -1;
        break;
    default:
        return false;
    }
    // Claimed before any shortcut is looked for, then acted on.
    key->accept();
    if (event->type() == QEvent::KeyPress) {
        if (step > 0)
            SizeUp();
        else
            SizeDown();
    }
    return true;
}

double DisplaySize::Percent() const
{
    return w_.DisplayScale() * 100.0;
}

bool DisplaySize::FullScreen() const
{
    return w_.windowState() & Qt::WindowFullScreen;
}

void DisplaySize::ShowAt(int percent)
{
    asked_ = std::clamp(percent, settings::kSmallestPercent, settings::kLargestPercent);
    w_.SetDisplayScale(asked_ / 100.0);
    ShowChecks();
    Remember();
    announce_(QStringLiteral("Display size %1%").arg(asked_));
}

void DisplaySize::SizeUp()
{
    const double now = FullScreen() ? asked_ : Percent();
    for (int percent : kMenuSizes)
        if (percent > now + 0.5) {
            // As its greyed entry: a size larger than the screen is not offered.
            if (w_.FitsScreen(percent / 100.0))
                ShowAt(percent);
            return;
        }
}

void DisplaySize::SizeDown()
{
    const double now = FullScreen() ? asked_ : Percent();
    for (auto it = kMenuSizes.rbegin(); it != kMenuSizes.rend(); ++it)
        if (*it < now - 0.5) {
            ShowAt(*it);
            return;
        }
}

void DisplaySize::FitToScreen()
{
    std::vector<double> factors;
    for (int percent : kMenuSizes)
        factors.push_back(percent / 100.0);
    ShowAt(static_cast<int>(std::lround(w_.LargestFittingScale(factors) * 100.0)));
}

void DisplaySize::SetFullScreen(bool on)
{
    if (on == FullScreen()) {
        ShowChecks();
        return;
    }
    if (on)
        w_.ShowFullScreen();
    else
        w_.LeaveFullScreen();
    leave->Action()->setEnabled(FullScreen());
    ShowChecks();
    Remember();
    announce_(FullScreen() ? QStringLiteral("Full screen") : QStringLiteral("Full screen off"));
}

int DisplaySize::LargestFitting(int percent) const
{
    if (w_.FitsScreen(percent / 100.0))
        return percent;
    int fitting = std::min(percent, 100);
    for (int size : kMenuSizes)
        if (size < percent && size > fitting && w_.FitsScreen(size / 100.0))
            fitting = size;
    return fitting;
}

void DisplaySize::RefitShown()
{
    if (FullScreen() || std::abs(Percent() - asked_) > 1e-9)
        return;
    const int fitting = LargestFitting(asked_);
    if (fitting == asked_)
        return;
    // Still the start-up's choice: the remembered size stays remembered.
    starting_ = true;
    ShowAt(fitting);
    starting_ = false;
}

void DisplaySize::ShowChecks()
{
    const bool full = FullScreen();
    const double percent = Percent();
    for (std::size_t i = 0; i < mnSizes.size(); ++i) {
        mnSizes[i]->Action()->setChecked(!full && std::abs(percent - kMenuSizes[i]) < 1e-9);
        // A size that would run off the screen's available area is greyed.
        mnSizes[i]->Action()->setEnabled(w_.FitsScreen(kMenuSizes[i] / 100.0));
    }
    mnFullScreen->Action()->setChecked(full);
}

void DisplaySize::Remember()
{
    if (starting_)
        return;
    settings::Display display;
    display.fullScreen = FullScreen();
    // In full screen the size to come back to; otherwise what shows, which
    // a resize of the frame may have made any size.
    const int shown = static_cast<int>(std::lround(display.fullScreen ? asked_ : Percent()));
    display.percent = std::clamp(shown, settings::kSmallestPercent, settings::kLargestPercent);
    toRemember_ = display;
    remember_.start();
}

void AddMenuEntries(ui::Window& w, ui::MenuEntry* view, DisplaySize::Announce announce)
{
    new DisplaySize(w, view, std::move(announce));
}

DisplaySize* Of(ui::Window& w)
{
    return w.findChild<DisplaySize*>(QStringLiteral("displaySize"));
}

const DisplaySize* Of(const ui::Window& w)
{
    return w.findChild<const DisplaySize*>(QStringLiteral("displaySize"));
}

void Start(ui::Window& w, std::optional<int> commandLinePercent)
{
    DisplaySize* size = Of(w);
    if (!size)
        return;
    // What is shown at start-up is not stored again: a size from the command
    // line is for this run only.
    size->starting_ = true;
    const settings::Display stored = settings::ReadDisplay();
    // A size from the command line is shown as asked; a remembered one that
    // does not fit this screen (another screen, a projector) becomes the
    // largest of the menu's that does.
    int percent = commandLinePercent ? *commandLinePercent : stored.percent;
    if (!commandLinePercent) {
        percent = size->LargestFitting(percent);
        // Checked again with the frame once the window is on the screen.
        size->refitWhenShown_ = !stored.fullScreen;
    }
    w.FollowFrame();
    if (percent != 100)
        size->ShowAt(percent);
    else
        size->asked_ = 100;
    if (stored.fullScreen)
        size->SetFullScreen(true);
    size->starting_ = false;
}

} // namespace display
