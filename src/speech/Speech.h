#pragma once

#include "model/PictureTexts.h"
#include "parts/WindowParts.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

namespace ui {
class Announcer;
class TextSurface;
}

namespace speech {

// What a screen reader says on its own as the window changes, so that a
// student who cannot see it hears what a sighted one reads: the topic's
// title, general form and result equation when a function or example is
// chosen; the changed result and readouts after a replot; the zoom; the
// pointer's readout over the plot area; the theory text's new first line
// when it scrolls. Only what changed is said, once: changes that follow
// one another closely (a held arrow key, a drag) are said together when
// they stop, and the pointer readout at most a few times a second.
// The parts of the window a speaker listens to.
struct SpeakerParts {
    ui::Window& window;
    const parts::PlotAreaPart& plotArea;
    const parts::EquationStripPart& strip;
    const parts::PanelPart& panel;
    const parts::TitleTheoryPart& titleTheory;
    const parts::MenusPart& menus;
};

// What the speaker asks the window of the picture on show.
struct OnShow {
    std::function<model::PictureTexts()> texts;
    std::function<double()> zoomFactor;
    // Its x axis is an angle: the maths is read in degrees.
    std::function<bool()> angleAxis;
};

class Speaker : public QObject {
    Q_OBJECT
public:
    // Quiet time that ends a run of changes.
    static constexpr int kSettleMs = 350;
    // Changes that never stop (an animation) are said at least this often,
    // and no more often: a screen reader says no more in that time.
    static constexpr int kLongestWaitMs = 2000;
    // The pointer readout is said at most once in this time.
    static constexpr int kReadoutMs = 400;

    Speaker(const SpeakerParts& parts, OnShow onShow);
    ~Speaker() override;
    // Something changed that is still to be said.
    bool Waiting() const { return settle_.isActive() || readout_.isActive(); }
    // An outcome that shows nowhere a screen reader looks (a file saved, a
    // limit reached), said at once.
    void Announce(const QString& message) { Say(message); }
    void ReplotAsked();
    // The next message begins with this, and tells the topic on show as
    // choosing it does, all of it (a lesson's step gone to: where in the
    // lesson, then the step's topic).
    void SayWithTopic(const QString& lead);
    // The teaching tools, as the window hands them on: Trace switched on or
    // off or refused, an animation of the slot named started and stopped
    // (its changes are held back from the screen reader meanwhile).
    void TraceSwitched(bool on);
    void TraceRefused();
    void AnimationStarted(const QString& slotName);
    void AnimationStopped();

signals:
    // Every message as it is said (also when no screen reader listens).
    void Spoken(const QString& message);

private:
    struct Heard {
        QString title;
        QString form;
        QString result;
        QString readouts;
        double zoom = 1.0;
    };
    Heard Now() const;
    void Changed();
    void SaySettled();
    void PointerMoved();
    void SayReadout();
    void TheoryPrinted();
    void ScrollTheoryTo(int position);
    void ReadPast(const ui::TextSurface& theory, int lines);
    void Say(const QString& message);
    // A printed equation or readout as it is said.
    QString Maths(const QString& printed) const;

    SpeakerParts on_;
    OnShow onShow_;
    ui::Announcer* announcer_;
    QTimer settle_;
    QElapsedTimer runOfChanges_;
    QTimer readout_;
    Heard heard_;
    QString readoutHeard_;
    QString lead_;
    // Slots whose scroll bar the student moved since the last message.
    std::array<bool, 5> moved_{};
    // The theory box scrolled, and whether its reading caret asked for it
    // (the screen reader then reads the line the caret is on by itself).
    bool theoryScrolled_ = false;
    bool theoryScrolledByCaret_ = false;
    // Asked for since the last message: a zoom, a replot.
    bool zoomAsked_ = false;
    bool replotAsked_ = false;
    // An animation runs: its changes are held back from the screen reader.
    bool holding_ = false;
};

// Starts speaking for the window; the speaker lives as long as the window.
Speaker* StartSpeech(const SpeakerParts& parts, OnShow onShow);

// Says an outcome through the window's speaker (nothing before it starts).
void Announce(ui::Window& w, const QString& message);
// Replot was pressed: a replot that changes nothing is said so.
void ReplotAsked(ui::Window& w);

} // namespace speech
