#pragma once

#include "model/PictureTexts.h"
#include "model/Session.h"

#include <QString>

#include <array>
#include <vector>

class FunctionWindow;
struct FunctionDescriptor;
namespace model {
struct Session;
} // namespace model
namespace teach {
struct KeyPoint;
struct Range;
} // namespace teach

using PlotProcedure = void (*)(FunctionWindow&);
// The key points from the coefficients on the slots and the session on show
// (a typed function's come from its text there).
using KeyPointsProcedure = std::vector<teach::KeyPoint> (*)(const std::array<double, 5>&, const teach::Range&,
                                                             const model::Session&);
// The picture's texts from the values on the slots and the session on show
// (a typed function's come from its text there).
using TextsProcedure = model::PictureTexts (*)(const std::array<double, 5>&, const model::Session&);

// What choosing a topic's menu entry does.
enum class TopicKind {
    Function, // plots a function of the catalogue
    Example,  // plots a picture of the Examples menu
    Group,    // a submenu's title: makes its key the topic and group, and shows its text
    Help,     // a Help entry: makes its key the topic and shows its text
};

// One topic: everything the program knows about it, in one place. Adding a
// topic is adding one entry to the table in Topics.cpp.
struct TopicEntry {
    const char* key; // currentTopic while it is on show
    TopicKind kind;
    // Where the user finds it: the menu bar's menu, the submenu within it
    // (nullptr when none), and its own entry's caption (for a group, the
    // caption of the submenu it titles). A topic without a menu entry of its
    // own names the topic whose entry leads to it in `reachedFrom`.
    const char* menu;
    const char* submenu;
    const char* caption;
    // Its place in the replot dispatcher's table; -1 for a topic without a
    // plot procedure.
    int dispatch = -1;
    PlotProcedure plot = nullptr;
    // A function's descriptor: its slots' names, defaults and default texts,
    // labels and theory key.
    const FunctionDescriptor& (*descriptor)() = nullptr;
    KeyPointsProcedure keyPoints = nullptr;
    // The texts of its picture from its slots' values, for a topic whose
    // texts are not its descriptor's.
    TextsProcedure texts = nullptr;
    // What a scroll bar's step is worth in its slot's text; 0 means the
    // panel's usual tenth (a group's scales hold while it is the group).
    std::array<double, 5> scrollScale{};
    // A slot whose text the first scroll bar writes as well as its own; -1
    // for none.
    int firstBarAlsoWrites = -1;
    // Its x axis is an angle (one grid division is 20 degrees): the readouts
    // say degrees.
    bool angleAxis = false;
    const char* theoryKey = nullptr; // the text shown with it, when not its descriptor's or its own key
    const char* reachedFrom = nullptr;

    QString Key() const { return QString::fromLatin1(key); }
    // The key of the theory text shown with it.
    QString TheoryKey() const;
};

// Every topic, in the order of the menus.
const std::vector<TopicEntry>& AllTopics();

// The topic of a key (exact, case-sensitive), or nullptr.
const TopicEntry* FindTopic(const QString& key);

// The topics that have a plot procedure, in the order the dispatcher tests
// them.
const std::vector<TopicEntry>& PlotTopics();

// What one step of a slot's scroll bar is worth while a topic is on show
// within a group: the topic's own scale first, then its group's, then a
// tenth.
double StepScale(const QString& topic, const QString& group, int slot);

// The index of a topic in that table (exact, case-sensitive), or -1.
int PlotTopicIndex(const QString& key);

// The descriptor of a catalogue function by its topic key, or nullptr for
// any other topic.
const FunctionDescriptor* CatalogueDescriptor(const QString& topic);

// The texts a topic's picture shows when plotted from these slot values:
// its descriptor's title and general form, result and derived quantities,
// or its own texts procedure's; none for a topic without a picture.
model::PictureTexts TopicTexts(const QString& key, const std::array<double, 5>& values,
                               const model::Session& shown = {});
// The texts of a session's picture, from its slots' values: of the topic
// plotted (a help text or a submenu's title leaves it on show), or of the
// topic itself for a combined picture.
model::PictureTexts PictureTextsOf(const model::Session& session);

// Runs the plot procedure of a topic key; a key without one draws nothing.
void RunPlotTopic(FunctionWindow& w, const QString& key);

// Redraws the topic on show.
void ReplotCurrentTopic(FunctionWindow& w);
