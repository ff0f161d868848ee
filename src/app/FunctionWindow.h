#pragma once

#include "model/PictureTexts.h"
#include "model/Session.h"
#include "own/OwnFunction.h"
#include "parts/WindowParts.h"
#include "ui/Controls.h"
#include "ui/Surface.h"
#include "ui/Window.h"

#include <QHash>
#include <QString>
#include <QTimer>

#include <array>
#include <vector>

// The program's one window. It owns every control, under its own name in the
// part of the window it sits in, and the state that the procedures of the
// plot area, the panel, the catalogue, the examples and the theory box share;
// those procedures take it by reference.
class FunctionWindow : public ui::Window {
    Q_OBJECT
public:
    static constexpr int kSlots = parts::kSlots;

    FunctionWindow();
    ~FunctionWindow() override;

    // The window's controls, part by part.
    parts::PlotAreaPart plotArea;
    parts::EquationStripPart strip;
    parts::PanelPart panel;
    parts::TitleTheoryPart titleTheory;
    parts::MenusPart menus;

    QTimer tmrDateTime;

    // The About box, made when first shown.
    ui::SecondaryWindow* about = nullptr;

    // Shared state.
    QString currentTopic;
    QString currentGroup;
    double zoomFactor = 1.0;
    // The typed function last plotted, which its curve, readout and key
    // points come from; the box's first text until one is.
    own::TypedFunction ownFunction;
    // One flag per plot topic, in the dispatcher's order (PlotTopics).
    std::vector<int> coeffsInitialised;
    int replotSuppressed = 0;
    int combinedDrawing = 0;
    int lastSlotChanged = 0;
    int theoryPagePrevious = 0;
    // The ends of the segment under way; kept from one plot to the next, since
    // a sample whose computation fails keeps the previous value.
    double y1 = 0.0;
    double y2 = 0.0;

    // The flag of a plot topic; topics without a plot procedure share a
    // scratch flag that nothing reads.
    int& CoeffsInitialised(const QString& topic);

    // The topic whose picture the plot area shows (the session's `plotted`):
    // its set-up flag is the one set.
    QString PlottedTopic() const;

    // What is on show, read from the controls and the shared state.
    model::Session CurrentSession() const;
    // Shows a session as a user would make it: the options set, the topic
    // (or first the topic plotted under a help text or submenu title)
    // chosen through its menu entries, the slots' scroll bars and texts
    // written, the zoom stepped through View's entries, Replot pressed, the
    // theory text scrolled line by line, then Trace and the animation. With
    // Clear Before Plot on, a session taken from a window shows the same
    // picture; with it off the new curve joins what is drawn. A session's
    // topic that no menu leads to (or none) leaves the topic as it is.
    void ShowSession(const model::Session& session);
    // The texts the picture on show goes with (its title, general form,
    // result and derived quantities): those of the topic last plotted, from
    // the slot values it was plotted from. Typing into a box changes them
    // only once the picture is replotted.
    model::PictureTexts PictureTexts() const;
    // Called after each plot: keeps the topic plotted and its slot values.
    void NotePictured();
    // Chooses a topic's entry through its menus, as a user does (Orbits1:
    // the Orbits entry); false for a key no menu leads to.
    bool ChooseTopic(const QString& key);

    // Something on show may have changed: a plot, a zoom, an option, a kept
    // curve, a menu choice. The changes that come together (a topic's
    // set-up, an animation frame, a lesson step) are told once, at the next
    // turn of the event loop, as SessionChanged.
    void NoteChange();
    // Tells a change still waiting now (an animation frame is done).
    void SettleChange();
    bool ChangeWaiting() const { return changeTimer_.isActive(); }
    // The slots' texts and scroll bars' places as the picture on show was
    // plotted from them: text typed since is not on show yet.
    const std::array<model::Slot, kSlots>& PicturedSlots() const { return picturedSlots_; }

signals:
    // What is on show changed; the session is the window's now.
    void SessionChanged(const model::Session& session);

private:
    void BuildPlotArea();
    void BuildEquationStrip();
    void BuildPanel();
    void BuildTitleAndTheory();
    void BuildMenus();
    void StartUp();

    int scratchFlag_ = 0;
    QString picturedTopic_;
    std::array<double, kSlots> picturedValues_{};
    std::array<model::Slot, kSlots> picturedSlots_{};
    QTimer changeTimer_;
    // The menu entries a user opens and chooses to reach a topic key.
    QHash<QString, std::vector<ui::MenuEntry*>> menuPaths_;
    // Makes the entries of every topic of a top menu, in the table's order.
    void AddTopicEntries(ui::MenuEntry* top, const char* menu);
};

// The caption that the clock shows for a given local time.
QString CaptionClockText(const QDateTime& now);
void ShowAboutBox(FunctionWindow& w);
