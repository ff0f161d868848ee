#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What is on show, as a value: no widget in it, so it can be kept, compared,
// written out and read back, and built without any window (a lesson step, an
// undo step, a picture the command line makes).
//
// Fields others add (a typed function and its Degrees option, kept curves,
// a lesson step's own texts) go at the end of Session, each with a default
// that means "as before", into operator== (defaulted: nothing to do), and
// into WriteSession / ReadSession in Session.cpp, where the reader treats a
// missing field as its default so that older files still read.
namespace model {

inline constexpr int kSlots = 5;
// A slot's text is at most this long (a text box takes no more).
inline constexpr int kLongestSlotText = 32767;
// A slot's name is never longer than this.
inline constexpr int kLongestSlotName = 64;
// A topic key is never longer than this.
inline constexpr int kLongestTopicKey = 64;

// One coefficient slot.
struct Slot {
    QString name;       // the name in its name box, bare ("a", "x1"); empty while not named
    QString text;       // the text in its box, as typed or written by its scroll bar
    double value = 0.0; // the number that text reads as (ReadNumber), never set apart from it
    int position = 0;   // its scroll bar's value
    bool inUse = false; // its scroll bar shows
    bool operator==(const Slot&) const = default;
};

// The animation of a coefficient (View > Animate).
struct Animation {
    bool running = false;
    int slot = -1; // the slot animated last; -1 when none was
    double sweepSeconds = 10.0;
    bool operator==(const Animation&) const = default;
};

// A curve kept on show beside the one plotted: its topic and the texts of
// its slots, from the first on (not its pixels), so that it is drawn again
// for every range.
struct KeptCurve {
    QString topic;
    QStringList texts;
    // A typed function's own: its text and Degrees option; empty and off
    // for the catalogue's functions.
    QString function{};
    bool degrees = false;
    bool operator==(const KeptCurve&) const = default;
};

// At most this many curves are kept.
inline constexpr int kMostKept = 6;

struct Session {
    // The topic key on show ("Sine", "LinePS", "Orbits1", a help topic); empty
    // before anything was chosen.
    QString topic;
    // The topic whose picture the plot area shows: the last one plotted and
    // set up, which a help text or a submenu's title leaves on show; empty
    // when none is (at start, after a combined picture).
    QString plotted;
    std::array<Slot, kSlots> coefficients{};
    double zoom = 1.0;
    bool clearBeforePlot = true;
    bool plotOnChange = false;
    // The display size in percent of the design size, and full screen.
    double displayPercent = 100.0;
    bool fullScreen = false;
    bool traceOn = false;
    Animation animation;
    // The theory text's first line on show (0 for its top); the Orbits
    // example switches its figure by it.
    int theoryLine = 0;
    // The slot whose scroll bar moved last (the Orbits example keeps its
    // axes in order by it; Ctrl+Space animates it).
    int lastSlotMoved = 0;
    // The curves kept on show, oldest first; none as before.
    std::vector<KeptCurve> kept;
    // The typed function last plotted (the Own Function's, as typed) and
    // its Degrees option: kept while another topic is on show.
    QString function = QStringLiteral("a sin(b x)");
    bool degrees = false;

    // Sets a slot's text and the number it reads as, together.
    void SetSlotText(int slot, const QString& text);

    bool operator==(const Session&) const = default;
};

// The number a slot's text reads as: the number it begins with, 0 when none.
double SlotValueOf(const QString& text);

// The zoom factors the View menu steps through.
inline constexpr std::array<double, 5> kZooms = {0.25, 0.5, 1.0, 2.0, 4.0};

QJsonObject WriteSession(const Session& session);

// What reading a session gave: the session, or the first field that is
// wrong ("slots[2].text", "zoom") and what is wrong with it.
struct SessionReading {
    std::optional<Session> session;
    QString field;
    QString problem;
    // "zoom: 3 is not a zoom factor (0.25, 0.5, 1, 2 or 4)"
    QString Message() const;
};

// Reads a session as WriteSession writes it. Every field is checked; a
// field that is missing takes its default, a field the session does not
// have is wrong. knownTopic, when given, says which topic keys exist.
SessionReading ReadSession(const QJsonObject& object, const std::function<bool(const QString&)>& knownTopic = {});

} // namespace model
