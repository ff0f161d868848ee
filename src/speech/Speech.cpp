#include "speech/Speech.h"

#include "core/Numbers.h"
#include "panel/CoefficientPanel.h"
#include "speech/SpokenMaths.h"
#include "ui/Access.h"

#include <QAccessible>
#include <QAction>

#include <utility>

namespace speech {

namespace {

// A caption as one spoken line: its line breaks read as pauses.
QString SpokenLine(QString text)
{
    text.replace(QChar(13), QLatin1Char('\n'));
    // "Line:" over "Point-Slope Form" reads as one phrase.
    text.replace(QStringLiteral(":\n"), QStringLiteral(": "));
    text.replace(QLatin1Char('\n'), QStringLiteral(", "));
    return text.simplified();
}

// What a label shows, spoken: a trace readout shown over the pointer's too.
QString CaptionSpoken(const ui::Label* label)
{
    return SpokenLine(label->text());
}

ui::TextSurface* Readable(ui::Surface* surface)
{
    return qobject_cast<ui::TextSurface*>(surface);
}

QString ZoomText(double zoomFactor)
{
    // The factor is the width of the range shown; the zoom is its inverse.
    const double times = 1.0 / zoomFactor;
    const QString number = QString::fromStdString(NumberText(times));
    return QStringLiteral("Zoom %1 %2").arg(number, times == 1.0 ? QStringLiteral("time") : QStringLiteral("times"));
}

} // namespace

Speaker::Speaker(const SpeakerParts& on, OnShow onShow)
    : QObject(&on.window), on_(on), onShow_(std::move(onShow)), announcer_(new ui::Announcer(on.window.Client()))
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &Speaker::SaySettled);
    readout_.setSingleShot(true);
    readout_.setInterval(kReadoutMs);
    connect(&readout_, &QTimer::timeout, this, &Speaker::SayReadout);
    heard_ = Now();

    for (ui::Label* label : {on.plotArea.lblFn, on.strip.lblEquationForm, on.strip.lblFnResult})
        connect(label, &ui::Label::CaptionSet, this, &Speaker::Changed);
    // An equation label keeps its printed text as its name (flat review and
    // braille read that); its description is the equation said aloud.
    for (ui::Label* label : {on.strip.lblEquationForm, on.strip.lblFnResult})
        connect(label, &ui::Label::CaptionSet, this, [this, label] {
            const QString caption = CaptionSpoken(label);
            label->setAccessibleDescription(caption.isEmpty() ? QString() : Maths(caption));
        });
    connect(on.titleTheory.picTitle, &ui::Surface::PrintedChanged, this, &Speaker::Changed);
    for (ui::MenuEntry* zoom : {on.menus.mnZoomIn, on.menus.mnZoomOut})
        connect(zoom->Action(), &QAction::triggered, this, [this] {
            zoomAsked_ = true;
            Changed();
        });
    connect(on.plotArea.lblCoord, &ui::Label::CaptionSet, this, &Speaker::PointerMoved);
    static_assert(parts::kSlots == std::tuple_size_v<decltype(moved_)>);
    for (int i = 0; i < parts::kSlots; ++i)
        connect(on.panel.sclCoeff[i], &ui::ScrollBar::Changed, this, [this, i] {
            // A bar moved by the student, not one set by a topic's set-up.
            if (on_.panel.sclCoeff[i]->hasFocus()) {
                moved_[static_cast<std::size_t>(i)] = true;
                Changed();
            }
        });

    connect(on.titleTheory.sclTheory, &ui::ScrollBar::Changed, this, [this] { theoryScrolled_ = true; });
    connect(on.titleTheory.picText, &ui::Surface::PrintedChanged, this, &Speaker::TheoryPrinted);
    if (ui::TextSurface* theory = Readable(on.titleTheory.picText))
    {
        connect(theory, &ui::TextSurface::ScrollPast, this, [this, theory](int lines) { ReadPast(*theory, lines); });
        connect(theory, &ui::TextSurface::ScrollToEnd, this, [this](bool last) {
            ui::ScrollBar* bar = on_.titleTheory.sclTheory;
            const int shown = static_cast<int>(on_.titleTheory.picText->PrintedLines().size());
            // The last page shows the text's last line at the bottom of the
            // box, as far as the box is filled.
            ScrollTheoryTo(last ? std::max(bar->value(), bar->maximum() - shown) : bar->minimum());
        });
    }
}

void Speaker::ScrollTheoryTo(int position)
{
    ui::ScrollBar* bar = on_.titleTheory.sclTheory;
    const int before = bar->value();
    theoryScrolledByCaret_ = true;
    bar->setValue(position);
    if (bar->value() == before)
        theoryScrolledByCaret_ = false;
    // The caret then moves in the text now shown.
    else if (ui::TextSurface* theory = Readable(on_.titleTheory.picText))
        theory->Reread();
}

void Speaker::ReadPast(const ui::TextSurface& theory, int lines)
{
    ui::ScrollBar* bar = on_.titleTheory.sclTheory;
    const int before = bar->value();
    const int shown = static_cast<int>(on_.titleTheory.picText->PrintedLines().size());
    // Nothing lies beyond the ends: the student hears that, not the same
    // line again.
    if (lines > 0 && before + shown >= bar->maximum()) {
        Say(QStringLiteral("End of text"));
        return;
    }
    if (lines < 0 && before <= bar->minimum()) {
        Say(QStringLiteral("Start of text"));
        return;
    }
    ScrollTheoryTo(before + lines);
    // Up brings the line above in under the caret, which keeps its offset:
    // the screen reader sees no caret move to read it by.
    if (lines < 0 && bar->value() != before)
        Say(theory.CaretLine());
}

Speaker::Heard Speaker::Now() const
{
    Heard now;
    const model::PictureTexts texts = onShow_.texts();
    now.title = SpokenLine(texts.title);
    now.form = SpokenLine(texts.generalForm);
    now.result = SpokenLine(texts.result);
    // Read as the strip reads them, one line after another.
    QStringList derived;
    for (const QString& line : texts.derived)
        if (!line.trimmed().isEmpty())
            derived << line.trimmed();
    now.readouts = derived.join(QStringLiteral(", "));
    now.zoom = onShow_.zoomFactor();
    return now;
}

void Speaker::Changed()
{
    if (!settle_.isActive())
        runOfChanges_.start();
    // Each change waits for quiet again, until the run has gone on so long
    // that what it has come to is said anyway.
    if (runOfChanges_.elapsed() < kLongestWaitMs)
        settle_.start();
}

void Speaker::SayWithTopic(const QString& lead)
{
    lead_ = lead;
    // Nothing of the topic counts as heard, the zoom aside: that is said
    // only when it changed.
    const double zoom = heard_.zoom;
    heard_ = Heard{};
    heard_.zoom = zoom;
    Changed();
}

void Speaker::SaySettled()
{
    const Heard now = Now();
    QStringList parts;
    if (!lead_.isEmpty())
        parts << std::exchange(lead_, QString());
    // A new title is a new topic: all that describes it is said.
    const bool newTopic = now.title != heard_.title && !now.title.isEmpty();
    if (newTopic)
        parts << now.title;
    if ((newTopic || now.form != heard_.form) && !now.form.isEmpty())
        parts << Maths(now.form);
    for (int i = 0; i < parts::kSlots; ++i)
        if (std::exchange(moved_[static_cast<std::size_t>(i)], false))
            parts << Maths(SpokenCoefficient(on_.panel, i));
    if ((newTopic || now.result != heard_.result) && !now.result.isEmpty())
        parts << Maths(now.result);
    if ((newTopic || now.readouts != heard_.readouts) && !now.readouts.isEmpty())
        parts << Maths(now.readouts);
    if (now.zoom != heard_.zoom)
        parts << ZoomText(now.zoom);
    else if (zoomAsked_)
        parts << QStringLiteral("Zoom limit reached");
    if (parts.isEmpty() && replotAsked_)
        parts << QStringLiteral("Replot: nothing changed");
    zoomAsked_ = replotAsked_ = false;
    heard_ = now;
    if (!parts.isEmpty())
        Say(parts.join(QStringLiteral(". ")));
}

void Speaker::ReplotAsked()
{
    replotAsked_ = true;
    Changed();
}

Speaker::~Speaker()
{
    if (holding_)
        ui::ReleaseChangeReports();
}

void Speaker::TraceSwitched(bool on) { Say(on ? QStringLiteral("Trace on") : QStringLiteral("Trace off")); }

void Speaker::TraceRefused() { Say(QStringLiteral("Trace is not available for this topic")); }

void Speaker::AnimationStarted(const QString& slotName)
{
    if (!std::exchange(holding_, true))
        ui::HoldChangeReports();
    Say(QStringLiteral("Animating %1").arg(slotName));
}

void Speaker::AnimationStopped()
{
    if (std::exchange(holding_, false))
        ui::ReleaseChangeReports();
    // Where the animation came to is said every time, also when the last
    // message of the run said the same; after a quiet time, in which the
    // screen reader takes in the changes just told.
    heard_.result.clear();
    runOfChanges_.start();
    settle_.start();
}

void Speaker::PointerMoved()
{
    if (!readout_.isActive())
        readout_.start();
}

void Speaker::SayReadout()
{
    const QString readout = CaptionSpoken(on_.plotArea.lblCoord);
    if (readout.isEmpty() || readout == readoutHeard_)
        return;
    readoutHeard_ = readout;
    Say(Maths(readout));
}

void Speaker::TheoryPrinted()
{
    const bool scrolled = std::exchange(theoryScrolled_, false);
    const bool byCaret = std::exchange(theoryScrolledByCaret_, false);
    // Only a scroll the student made while at the theory text is news; a
    // new topic or a replot that starts the text afresh is not.
    const bool atTheory = on_.titleTheory.picText->hasFocus() || on_.titleTheory.sclTheory->hasFocus();
    if (!scrolled || byCaret || !atTheory)
        return;
    const QString line = on_.titleTheory.picText->PrintedLines().value(0);
    if (!line.isEmpty())
        Say(line);
}

QString Speaker::Maths(const QString& printed) const
{
    return SpokenMaths(printed, onShow_.angleAxis());
}

void Speaker::Say(const QString& message)
{
    emit Spoken(message);
    if (QAccessible::isActive())
        announcer_->Say(message);
}

Speaker* StartSpeech(const SpeakerParts& parts, OnShow onShow)
{
    return new Speaker(parts, std::move(onShow));
}

namespace {

Speaker* SpeakerOf(ui::Window& w)
{
    return w.findChild<Speaker*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void Announce(ui::Window& w, const QString& message)
{
    if (Speaker* speaker = SpeakerOf(w))
        speaker->Announce(message);
}

void ReplotAsked(ui::Window& w)
{
    if (Speaker* speaker = SpeakerOf(w))
        speaker->ReplotAsked();
}

} // namespace speech
