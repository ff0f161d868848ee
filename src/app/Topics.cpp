/*
 * Keeps one table of topics, built on first use, and answers from it whatever the window asks by
 * topic key: which procedure plots it, which texts go with its picture, which theory text it shows
 * and how far its scroll bars step. AllTopics holds the table in menu order, and PlotTopics a copy
 * of the plottable entries in dispatch order, whose positions also index the window's
 * coeffsInitialised flags. A plot goes through RunPlotTopic, which finds the procedure by key,
 * runs it and then has the window note what was plotted.
 */
#include "app/Topics.h"

#include "app/FunctionWindow.h"
#include "examples/Examples.h"
#include "functions/Catalogue.h"
#include "functions/PlotProcedure.h"
#include "model/Session.h"
#include "own/OwnFunction.h"
#include "teach/KeyPoints.h"

#include <algorithm>

namespace {

constexpr const char* kFunction = "Function";
constexpr const char* kExamples = "Examples";
constexpr const char* kHelp = "Help";
// MakeTopics compares a topic's submenu with this pointer, not with its characters, so entries of
// this submenu must be given the constant itself and not a literal spelt the same.
constexpr const char* kTrigonometric = "Trigonometric";
constexpr const char* kConic = "Conic";
constexpr const char* kLine = "Line";
constexpr const char* kExpLog = "Exp/Log";

using K = TopicKind;

// An example's texts depend on its values alone.
template <model::PictureTexts (*F)(const std::array<double, 5>&)>
model::PictureTexts FromValues(const std::array<double, 5>& values, const model::Session&)
{
    // The procedure is a template argument and not a captured value, so each instance is an
    // ordinary function that the table can hold; the session is dropped here.
    return F(values);
}

// A catalogue function's key points depend on its coefficients alone.
template <std::vector<teach::KeyPoint> (*F)(const Coefficients&, const teach::Range&)>
std::vector<teach::KeyPoint> FromCoefficients(const Coefficients& c, const teach::Range& range, const model::Session&)
{
    return F(c, range);
}

// A function of the catalogue: its key, menu place, dispatch place,
// procedures.
TopicEntry Function(const char* key, const char* submenu, const char* caption, int dispatch, PlotProcedure plot,
                    const FunctionDescriptor& (*descriptor)(), KeyPointsProcedure keyPoints)
{
    return {key, K::Function, kFunction, submenu, caption, dispatch, plot, descriptor, keyPoints};
}

TopicEntry Example(const char* key, const char* caption, int dispatch, PlotProcedure plot, TextsProcedure texts)
{
    // The texts are set by name afterwards, since the initialiser stops at the plot procedure and
    // the fields that follow it belong to catalogue functions.
    TopicEntry entry{key, K::Example, kExamples, nullptr, caption, dispatch, plot};
    entry.texts = texts;
    return entry;
}

TopicEntry Group(const char* key, const char* submenu)
{
    // The submenu's name goes in as the caption and the submenu field stays null: a title is no
    // member of its own submenu.
    return {key, K::Group, kFunction, nullptr, submenu};
}

// A function of a submenu whose entry's caption is its key.
struct Member {
    const char* key;
    int dispatch;
    PlotProcedure plot;
    const FunctionDescriptor& (*descriptor)();
    KeyPointsProcedure keyPoints;
};

// A submenu's title, then its functions in the submenu's order.
void AddGroup(std::vector<TopicEntry>& t, const char* key, const char* submenu, std::initializer_list<Member> members)
{
    t.push_back(Group(key, submenu));
    for (const Member& m : members)
        t.push_back(Function(m.key, submenu, m.key, m.dispatch, m.plot, m.descriptor, m.keyPoints));
}

TopicEntry Help(const char* key, const char* caption)
{
    return {key, K::Help, kHelp, nullptr, caption};
}

// Lists the topics in menu order, then patches the few that differ from their kind. The dispatch
// number is independent of the place in the list: Parabola (10) stands before Hyperbola (9). The
// numbers run from 0 to 25, each used once, and a new plottable topic needs one of its own, since
// PlotTopics sorts by them alone.
std::vector<TopicEntry> MakeTopics()
{
    using namespace teach;
    std::vector<TopicEntry> t;
    AddGroup(t, "Sinusoid", kTrigonometric,
             {{"Sine", 1, PlotSine, SineDescriptor, FromCoefficients<SineKeyPoints>},
              {"Cosine", 2, PlotCosine, CosineDescriptor, FromCoefficients<CosineKeyPoints>},
              {"Tangent", 3, PlotTangent, TangentDescriptor, FromCoefficients<TangentKeyPoints>},
              {"Cosecant", 4, PlotCosecant, CosecantDescriptor, FromCoefficients<CosecantKeyPoints>},
              {"Secant", 5, PlotSecant, SecantDescriptor, FromCoefficients<SecantKeyPoints>},
              {"Cotangent", 6, PlotCotangent, CotangentDescriptor, FromCoefficients<CotangentKeyPoints>}});
    AddGroup(t, "Conic", kConic,
             {{"Circle", 7, PlotCircle, CircleDescriptor, FromCoefficients<CircleKeyPoints>},
              {"Ellipse", 8, PlotEllipse, EllipseDescriptor, FromCoefficients<EllipseKeyPoints>},
              {"Parabola", 10, PlotParabola, ParabolaDescriptor, FromCoefficients<ParabolaKeyPoints>},
              {"Hyperbola", 9, PlotHyperbola, HyperbolaDescriptor, FromCoefficients<HyperbolaKeyPoints>}});
    // The line forms are entered one by one because their captions differ from their keys, as
    // LinePS is shown as Point Slope Form, while AddGroup uses the key for both. Orbits and
    // Orbits1 share a plot procedure but have dispatch places 21 and 22, and so separate set-up
    // flags and texts.
    t.insert(t.end(), {
                          Function("Polynomial", nullptr, "Polynomial", 11, PlotPolynomial, PolynomialDescriptor,
                                   FromCoefficients<PolynomialKeyPoints>),
                          Group("Line", kLine),
                          Function("LinePS", kLine, "Point Slope Form", 13, PlotLinePointSlope,
                                   LinePointSlopeDescriptor, FromCoefficients<LinePointSlopeKeyPoints>),
                          Function("LineSYI", kLine, "Slope Y-Intercept Form", 12, PlotLineSlopeIntercept,
                                   LineSlopeInterceptDescriptor, FromCoefficients<LineSlopeInterceptKeyPoints>),
                          Function("LineTP", kLine, "Two Point Form", 14, PlotLineTwoPoint, LineTwoPointDescriptor,
                                   FromCoefficients<LineTwoPointKeyPoints>),
                          Function("LineSegment", kLine, "Line Segment", 15, PlotLineSegment, LineSegmentDescriptor,
                                   FromCoefficients<LineSegmentKeyPoints>),
                          Function("Exponential", kExpLog, "Exponential", 23, PlotExponential, ExponentialDescriptor,
                                   FromCoefficients<ExponentialKeyPoints>),
                          Function("Logarithmic", kExpLog, "Logarithmic", 24, PlotLogarithmic, LogarithmicDescriptor,
                                   FromCoefficients<LogarithmicKeyPoints>),
                          Function(own::kTopic, nullptr, "Own Function", 25, own::PlotOwnFunction,
                                   own::OwnFunctionDescriptor, own::SessionKeyPoints),
                          Example("LinA", "Converging Lines", 0, PlotConvergingLines, FromValues<ConvergingLinesTexts>),
                          Example("Hyperbola1", "Hyperbolae", 17, PlotHyperbolae, FromValues<HyperbolaeTexts>),
                          Example("Sine1", "Cylinder", 18, PlotCylinder, FromValues<CylinderTexts>),
                          Example("Globe", "Globe", 16, PlotGlobe, FromValues<GlobeTexts>),
                          Example("Mirror", "Parabolic Mirror", 19, PlotMirror, FromValues<MirrorTexts>),
                          Example("Combo1", "Planet X", 20, PlotPlanetX, FromValues<PlanetXTexts>),
                          Example("Orbits", "Orbits", 21, PlotOrbits, FromValues<EllipticalOrbitTexts>),
                          Example("Orbits1", nullptr, 22, PlotOrbits, FromValues<HyperbolicPathTexts>),
                          Help("Theory", "Theory"),
                          Help("SetCoeff", "Setting Coefficients"),
                          Help("ClrBefPlot", "Clear Before Plot"),
                          Help("PlotOnChg", "Plot On Change"),
                          Help("Replot", "Replot"),
                          Help("EqnFormRes", "Equation Form and Result"),
                          Help("OwnFunctionHelp", "Own Function"),
                      });
    // The key must be in the table, as the search result is dereferenced without a test. The
    // reference points into the vector, so entries are patched only after the last one has been
    // added.
    auto entry = [&t](const char* key) -> TopicEntry& {
        return *std::find_if(t.begin(), t.end(), [key](const TopicEntry& e) { return qstrcmp(e.key, key) == 0; });
    };
    // The submenu title itself has a null submenu and gets no angle axis; Sine to Cotangent do,
    // while Exponential and Logarithmic do not.
    for (TopicEntry& topic : t)
        topic.angleAxis = topic.kind == K::Function && topic.submenu == kTrigonometric;
    // A trigonometric phase steps by two degrees; the mirror's and the
    // parabola's first coefficients are small.
    entry("Sinusoid").scrollScale = {0.0, 0.0, 2.0, 0.0, 0.0};
    entry("Mirror").scrollScale = {0.0002, 0.0, 0.0, 0.0, 0.0};
    entry("Parabola").scrollScale = {0.01, 0.0, 0.0, 0.0, 0.0};
    // The globe's first bar sets both of its radii.
    entry("Globe").firstBarAlsoWrites = 1;
    // The typed function's result is the function typed.
    entry(own::kTopic).texts = own::OwnFunctionTexts;
    // How to type a function is told in the typed function's own text.
    entry("OwnFunctionHelp").theoryKey = own::kTopic;
    // The hyperbolic orbit is shown by scrolling the Orbits text.
    entry("Orbits1").reachedFrom = "Orbits";
    entry("Orbits1").theoryKey = "Orbits";
    return t;
}

} // namespace

// Looks for the most specific answer first: a key set in the table, then the descriptor's, then
// the topic's own. Orbits1 therefore gives Orbits. The result is not looked up again, so one
// redirection is not followed by another.
QString TopicEntry::TheoryKey() const
{
    if (theoryKey)
        return QString::fromLatin1(theoryKey);
    if (descriptor)
        return descriptor().theoryKey;
    return QString::fromLatin1(key);
}

// The table is made once and never changed afterwards, so pointers that FindTopic hands out stay
// valid while the program runs.
const std::vector<TopicEntry>& AllTopics()
{
    static const std::vector<TopicEntry> topics = MakeTopics();
    return topics;
}

// Compares the whole key, case included, and gives null when no entry has it; callers test for
// that before using the entry.
const TopicEntry* FindTopic(const QString& key)
{
    for (const TopicEntry& topic : AllTopics())
        if (key == QLatin1String(topic.key))
            return &topic;
    return nullptr;
}

// The entries are copies, sorted by dispatch number. As those numbers fill 0 to 25 without a gap,
// a topic's position equals its number: Sine is at 1. Changing the order also changes which flag
// in coeffsInitialised belongs to which topic.
const std::vector<TopicEntry>& PlotTopics()
{
    static const std::vector<TopicEntry> topics = [] {
        std::vector<TopicEntry> plotted;
        for (const TopicEntry& topic : AllTopics())
            if (topic.plot)
                plotted.push_back(topic);
        std::sort(plotted.begin(), plotted.end(),
                  [](const TopicEntry& a, const TopicEntry& b) { return a.dispatch < b.dispatch; });
        return plotted;
    }();
    return topics;
}

double StepScale(const QString& topic, const QString& group, int slot)
{
    for (const TopicEntry* entry : {FindTopic(topic), FindTopic(group)})
        if (entry && entry->scrollScale[slot] != 0.0)
            return entry->scrollScale[slot];
    return 0.1;
}

// Gives -1 for help entries, submenu titles and unknown keys, which CoeffsInitialised answers with
// its scratch flag.
int PlotTopicIndex(const QString& key)
{
    const auto& topics = PlotTopics();
    for (int i = 0; i < static_cast<int>(topics.size()); ++i)
        if (key == QLatin1String(topics[i].key))
            return i;
    return -1;
}

// Null both for an unknown topic and for one without a descriptor, such as the examples.
const FunctionDescriptor* CatalogueDescriptor(const QString& topic)
{
    const TopicEntry* entry = FindTopic(topic);
    return entry && entry->descriptor ? &entry->descriptor() : nullptr;
}

// A texts procedure comes before the descriptor, which matters for the typed function: it has
// both, and its result depends on the session. FunctionWindow::PictureTexts fills in only the
// function and degrees of the session it passes, so a texts procedure can count on no other field.
model::PictureTexts TopicTexts(const QString& key, const std::array<double, 5>& values, const model::Session& shown)
{
    const TopicEntry* topic = FindTopic(key);
    if (!topic)
        return {};
    if (topic->texts)
        return topic->texts(values, shown);
    if (!topic->descriptor)
        return {};
    const FunctionDescriptor& d = topic->descriptor();
    // A descriptor may lack either procedure; its text is then left empty.
    return {d.title, d.generalForm, d.resultText ? d.resultText(values) : QString(),
            d.derivedText ? d.derivedText(values) : QStringList()};
}

// The plotted topic goes first because a help text can be read over a picture: with Replot as the
// topic and Sine plotted, the texts are those of Sine.
model::PictureTexts PictureTextsOf(const model::Session& session)
{
    std::array<double, 5> values{};
    for (int i = 0; i < model::kSlots; ++i)
        values[i] = session.coefficients[i].value;
    return TopicTexts(session.plotted.isEmpty() ? session.topic : session.plotted, values, session);
}

// Does nothing for a topic without a plot procedure, so the picture and the notes on it stay as
// they were. The note comes after the plot because it reads the slots as the plot leaves them. It
// records w.currentTopic and not the key given here, which can differ on entry:
// OnTheoryScrollChange passes Orbits while Orbits1 is current.
void RunPlotTopic(FunctionWindow& w, const QString& key)
{
    const int index = PlotTopicIndex(key);
    if (index >= 0 && PlotTopics()[index].plot) {
        PlotTopics()[index].plot(w);
        w.NotePictured();
    }
}

void ReplotCurrentTopic(FunctionWindow& w) { RunPlotTopic(w, w.currentTopic); }
