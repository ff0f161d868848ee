/*
 * Writes a session as a JSON object and reads one back strictly. Reading uses one field reader per
 * JSON object, and these readers share a single fault record: the first fault is kept, and from
 * then on further reads do nothing. A field left out keeps its default, while an unknown one is a
 * fault, which is why the check for unknown fields comes after the reads. The caller gets a
 * session when no fault was found, and otherwise the path of the field and the problem.
 */
#include "model/Session.h"

#include "core/Numbers.h"
#include "expr/Expression.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

// The one conversion from a slot's text to its value; typing and reading a file both use it, so
// the two cannot disagree about a text.
double SlotValueOf(const QString& text) { return ReadNumber(text.toStdString()); }

void Session::SetSlotText(int slot, const QString& text)
{
    // A slot number out of range is ignored without a word.
    if (slot < 0 || slot >= kSlots)
        return;
    // Text and value change together, because ReadSlot refuses a written session in which they
    // differ.
    coefficients[slot].text = text;
    coefficients[slot].value = SlotValueOf(text);
}

QString SessionReading::Message() const
{
    return session ? QString() : field + QStringLiteral(": ") + problem;
}

QJsonObject WriteSession(const Session& s)
{
    QJsonArray kept;
    for (const KeptCurve& curve : s.kept) {
        QJsonObject object{{QStringLiteral("topic"), curve.topic},
                           {QStringLiteral("texts"), QJsonArray::fromStringList(curve.texts)}};
        // Only a typed function has them: a catalogue curve is written as it
        // always was.
        if (!curve.function.isEmpty()) {
            // The Degrees option goes with the function: without a function it is not written, and
            // a curve read back has the default.
            object.insert(QStringLiteral("function"), curve.function);
            object.insert(QStringLiteral("degrees"), curve.degrees);
        }
        kept.append(object);
    }
    QJsonArray list;
    // The slots are written in order, in use or not; reading matches them by place in the list and
    // not by name.
    for (const Slot& slot : s.coefficients)
        list.append(QJsonObject{{QStringLiteral("name"), slot.name},
                                 {QStringLiteral("text"), slot.text},
                                 {QStringLiteral("value"), slot.value},
                                 {QStringLiteral("position"), slot.position},
                                 {QStringLiteral("inUse"), slot.inUse}});
    QJsonObject object{
        {QStringLiteral("topic"), s.topic},
        {QStringLiteral("plotted"), s.plotted},
        {QStringLiteral("slots"), list},
        {QStringLiteral("zoom"), s.zoom},
        {QStringLiteral("clearBeforePlot"), s.clearBeforePlot},
        {QStringLiteral("plotOnChange"), s.plotOnChange},
        {QStringLiteral("displayPercent"), s.displayPercent},
        {QStringLiteral("fullScreen"), s.fullScreen},
        {QStringLiteral("trace"), s.traceOn},
        {QStringLiteral("animation"), QJsonObject{{QStringLiteral("running"), s.animation.running},
                                                  {QStringLiteral("slot"), s.animation.slot},
                                                  {QStringLiteral("sweepSeconds"), s.animation.sweepSeconds}}},
        {QStringLiteral("theoryLine"), s.theoryLine},
        {QStringLiteral("lastSlotMoved"), s.lastSlotMoved},
        {QStringLiteral("function"), s.function},
        {QStringLiteral("degrees"), s.degrees},
    };
    // Written only when there are any, so that a file of a session without
    // them is as it always was.
    if (!kept.isEmpty())
        object.insert(QStringLiteral("kept"), kept);
    return object;
}

namespace {

// Reads the fields of one JSON object into their places; the first fault
// found is kept and everything after it is skipped.
class FieldReader {
public:
    // The prefix is the path to this object, such as "slots[2].", so that a fault names the field
    // in full.
    FieldReader(const QJsonObject& object, QString prefix, SessionReading& fault)
        : object_(object), prefix_(std::move(prefix)), fault_(fault)
    {
    }

    // Tells of a fault found by whichever reader shares the record, so one inside a nested object
    // also stops the outer reader.
    bool Failed() const { return !fault_.field.isEmpty(); }

    void Fail(const QString& name, const QString& problem)
    {
        // Later faults are often consequences of the first, so they do not replace it.
        if (Failed())
            return;
        fault_.field = prefix_ + name;
        fault_.problem = problem;
    }

    // The value of a field, or nothing when it is missing (or a fault came
    // first).
    std::optional<QJsonValue> Take(const QString& name)
    {
        // Noted before the early return, so that a field the code asks for counts as known whether
        // or not the object has it.
        known_.insert(name);
        if (Failed() || !object_.contains(name))
            return std::nullopt;
        return object_.value(name);
    }

    void Bool(const QString& name, bool& into)
    {
        if (const auto v = Take(name)) {
            // A wrong type leaves the target as it was; the other readers of single values below
            // do the same.
            if (!v->isBool())
                return Fail(name, QStringLiteral("is not true or false"));
            into = v->toBool();
        }
    }

    void Number(const QString& name, double& into, double lowest, double highest)
    {
        if (const auto v = Take(name)) {
            if (!v->isDouble())
                return Fail(name, QStringLiteral("is not a number"));
            const double d = v->toDouble();
            // Both ends are allowed. The test is written as a negation so that a NaN, for which
            // both comparisons are false, is refused too.
            if (!(d >= lowest && d <= highest))
                return Fail(name, QStringLiteral("%1 is outside %2 to %3").arg(d).arg(lowest).arg(highest));
            into = d;
        }
    }

    void Whole(const QString& name, int& into, int lowest, int highest)
    {
        const auto v = Take(name);
        if (!v)
            return;
        if (!v->isDouble())
            return Fail(name, QStringLiteral("is not a whole number"));
        const double d = v->toDouble();
        // JSON has one kind of number: 2.0 is taken as 2, and 2.5 is refused.
        if (d != std::floor(d))
            return Fail(name, QStringLiteral("%1 is not a whole number").arg(d));
        // Has to come before the cast, since converting a double that does not fit an int is
        // undefined.
        if (!(d >= lowest && d <= highest))
            return Fail(name, QStringLiteral("%1 is outside %2 to %3").arg(d).arg(lowest).arg(highest));
        into = static_cast<int>(d);
    }

    void Text(const QString& name, QString& into, int longest)
    {
        if (const auto v = Take(name)) {
            if (!v->isString())
                return Fail(name, QStringLiteral("is not a text"));
            const QString text = v->toString();
            // Counted in UTF-16 units, so a character outside the basic plane counts as two.
            if (text.size() > longest)
                return Fail(name, QStringLiteral("is longer than %1 characters").arg(longest));
            into = text;
        }
    }

    // Called last: a field that was not asked for is not one of the object's.
    void NoOthers()
    {
        QStringList others;
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!known_.contains(it.key()))
                others.append(it.key());
        if (!others.isEmpty()) {
            // Of several unknown fields the first by name is reported, which keeps the message the
            // same from run to run.
            std::sort(others.begin(), others.end());
            Fail(others.front(), QStringLiteral("is not a known field"));
        }
    }

private:
    // Held by reference, so the object must outlive the reader. That is why ReadSession gives the
    // animation object a name before making a reader for it.
    const QJsonObject& object_;
    QString prefix_;
    SessionReading& fault_;
    QSet<QString> known_;
};

void ReadSlot(const QJsonObject& object, const QString& prefix, Slot& slot, SessionReading& fault)
{
    FieldReader r(object, prefix, fault);
    r.Text(QStringLiteral("name"), slot.name, kLongestSlotName);
    r.Text(QStringLiteral("text"), slot.text, kLongestSlotText);
    // Worked out from the text before the file's own value is looked at, so a slot with a text and
    // no value is complete.
    slot.value = SlotValueOf(slot.text);
    // The value is written for readers of the file; it is always what the
    // text reads as, and a file that says otherwise is wrong.
    double value = slot.value;
    // The local starts as the text's reading, so a missing field passes the comparison below. The
    // bounds are the finite range of a double and refuse nothing but infinities and NaN.
    r.Number(QStringLiteral("value"), value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    if (!r.Failed() && value != slot.value)
        r.Fail(QStringLiteral("value"),
               QStringLiteral("%1 is not what its text \"%2\" reads as (%3)").arg(value).arg(slot.text).arg(slot.value));
    r.Whole(QStringLiteral("position"), slot.position, -32768, 32767);
    r.Bool(QStringLiteral("inUse"), slot.inUse);
    r.NoOthers();
}

// A typed function and its Degrees option, read as a typed one is, with its
// bounds; the parser's message says where it fails. Checked when asked: a
// field left out may stand for none.
void ReadTypedFunction(FieldReader& r, QString& function, bool& degrees, bool check)
{
    r.Text(QStringLiteral("function"), function, static_cast<int>(expr::kMaxCharacters));
    // With the check on, a function left out is parsed too, as its default. Skipped after a fault,
    // when the text may not have been read.
    if (check && !r.Failed()) {
        // Named so that the bytes live through the call: the parser gets a view of them, not a
        // copy.
        const QByteArray utf8 = function.toUtf8();
        const expr::ParseResult parsed =
            expr::Parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        if (!parsed.Ok())
            r.Fail(QStringLiteral("function"), QString::fromStdString(parsed.error));
    }
    r.Bool(QStringLiteral("degrees"), degrees);
}

// Returns the curve even after a fault, perhaps partly filled; the caller learns of the fault from
// the shared record and gives out no session then.
KeptCurve ReadKeptCurve(const QJsonObject& object, const QString& prefix,
                        const std::function<bool(const QString&)>& knownTopic, SessionReading& fault)
{
    KeptCurve curve;
    FieldReader r(object, prefix, fault);
    r.Text(QStringLiteral("topic"), curve.topic, kLongestTopicKey);
    if (!r.Failed() && curve.topic.isEmpty())
        r.Fail(QStringLiteral("topic"), QStringLiteral("is empty"));
    // Without a knownTopic function the key is accepted unchecked.
    if (!r.Failed() && knownTopic && !knownTopic(curve.topic))
        r.Fail(QStringLiteral("topic"), QStringLiteral("\"%1\" is not a topic").arg(curve.topic));
    if (const auto v = r.Take(QStringLiteral("texts"))) {
        // A value that is not a list gives an empty array here, so the loop below has nothing to
        // do after that fault.
        const QJsonArray texts = v->toArray();
        if (!v->isArray())
            r.Fail(QStringLiteral("texts"), QStringLiteral("is not a list"));
        else if (texts.size() > kSlots)
            r.Fail(QStringLiteral("texts"), QStringLiteral("has more than %1 texts").arg(kSlots));
        for (int i = 0; i < texts.size() && !r.Failed(); ++i) {
            const QString name = QStringLiteral("texts[%1]").arg(i);
            if (!texts[i].isString())
                r.Fail(name, QStringLiteral("is not a text"));
            else if (texts[i].toString().size() > kLongestSlotText)
                r.Fail(name, QStringLiteral("is longer than %1 characters").arg(kLongestSlotText));
            else
                curve.texts.append(texts[i].toString());
        }
    }
    // A catalogue curve is written without a function, so the parser is asked only when the field
    // is there.
    ReadTypedFunction(r, curve.function, curve.degrees, object.contains(QStringLiteral("function")));
    r.NoOthers();
    return curve;
}

} // namespace

SessionReading ReadSession(const QJsonObject& object, const std::function<bool(const QString&)>& knownTopic)
{
    SessionReading reading;
    Session s;
    FieldReader r(object, QString(), reading);

    // Both keys follow the same rules. Unlike a kept curve's topic, either may be empty, and an
    // empty one is not looked up.
    for (const auto& [name, into] : {std::pair{QStringLiteral("topic"), &s.topic},
                                     std::pair{QStringLiteral("plotted"), &s.plotted}}) {
        r.Text(name, *into, kLongestTopicKey);
        if (!r.Failed() && knownTopic && !into->isEmpty() && !knownTopic(*into))
            r.Fail(name, QStringLiteral("\"%1\" is not a topic").arg(*into));
    }

    if (const auto v = r.Take(QStringLiteral("slots"))) {
        if (!v->isArray())
            r.Fail(QStringLiteral("slots"), QStringLiteral("is not a list"));
        else if (v->toArray().size() > kSlots)
            r.Fail(QStringLiteral("slots"), QStringLiteral("has more than %1 slots").arg(kSlots));
        const QJsonArray list = v->toArray();
        // The size check above keeps the index within the coefficients, because its fault ends the
        // loop before the first turn. With fewer slots listed, the rest keep their defaults.
        for (int i = 0; i < list.size() && !r.Failed(); ++i) {
            const QString name = QStringLiteral("slots[%1]").arg(i);
            if (!list[i].isObject())
                r.Fail(name, QStringLiteral("is not a slot"));
            else
                ReadSlot(list[i].toObject(), name + QLatin1Char('.'), s.coefficients[i], reading);
        }
    }

    double zoom = s.zoom;
    // The range comes first, then the exact factor: 3 lies within the range but is not in the
    // list, so the second check refuses it. Using the first and last entries as bounds relies on
    // kZooms being in ascending order.
    r.Number(QStringLiteral("zoom"), zoom, kZooms.front(), kZooms.back());
    if (!r.Failed() && std::find(kZooms.begin(), kZooms.end(), zoom) == kZooms.end())
        r.Fail(QStringLiteral("zoom"), QStringLiteral("%1 is not a zoom factor (0.25, 0.5, 1, 2 or 4)").arg(zoom));
    s.zoom = zoom;

    r.Bool(QStringLiteral("clearBeforePlot"), s.clearBeforePlot);
    r.Bool(QStringLiteral("plotOnChange"), s.plotOnChange);
    r.Number(QStringLiteral("displayPercent"), s.displayPercent, 50.0, 400.0);
    r.Bool(QStringLiteral("fullScreen"), s.fullScreen);
    r.Bool(QStringLiteral("trace"), s.traceOn);

    if (const auto v = r.Take(QStringLiteral("animation"))) {
        if (!v->isObject()) {
            r.Fail(QStringLiteral("animation"), QStringLiteral("is not an animation"));
        } else {
            const QJsonObject animation = v->toObject();
            // A reader of its own, with a longer prefix but the same fault record: a wrong slot is
            // reported as "animation.slot".
            FieldReader a(animation, QStringLiteral("animation."), reading);
            a.Bool(QStringLiteral("running"), s.animation.running);
            // -1 stands for no slot. It is accepted while the animation is stopped, and the next
            // check refuses it for a running one.
            a.Whole(QStringLiteral("slot"), s.animation.slot, -1, kSlots - 1);
            if (!a.Failed() && s.animation.running && s.animation.slot < 0)
                a.Fail(QStringLiteral("slot"), QStringLiteral("names no slot, and the animation runs"));
            a.Number(QStringLiteral("sweepSeconds"), s.animation.sweepSeconds, 1.0, 40.0);
            a.NoOthers();
        }
    }

    r.Whole(QStringLiteral("theoryLine"), s.theoryLine, 0, 100000);
    r.Whole(QStringLiteral("lastSlotMoved"), s.lastSlotMoved, 0, kSlots - 1);

    if (const auto v = r.Take(QStringLiteral("kept"))) {
        if (!v->isArray())
            r.Fail(QStringLiteral("kept"), QStringLiteral("is not a list"));
        else if (v->toArray().size() > kMostKept)
            r.Fail(QStringLiteral("kept"), QStringLiteral("has more than %1 curves").arg(kMostKept));
        const QJsonArray list = v->toArray();
        for (int i = 0; i < list.size() && !r.Failed(); ++i) {
            const QString name = QStringLiteral("kept[%1]").arg(i);
            if (!list[i].isObject()) {
                r.Fail(name, QStringLiteral("is not a kept curve"));
                break;
            }
            // Added even if it was at fault; the loop then ends, and the list is dropped with the
            // session.
            s.kept.push_back(ReadKeptCurve(list[i].toObject(), name + QLatin1Char('.'), knownTopic, reading));
        }
    }
    // A session holds the function last plotted, which the parser took.
    ReadTypedFunction(r, s.function, s.degrees, true);
    // Has to follow the last read: a field not yet asked for would be reported as unknown.
    r.NoOthers();

    // The only place that gives out the session, so a partly read one does not reach the caller.
    if (!r.Failed())
        reading.session = s;
    return reading;
}

} // namespace model
