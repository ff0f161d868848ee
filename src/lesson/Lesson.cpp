/*
 * Turns a lesson into JSON and back, and tidies typed titles and notes to the limits the reader
 * applies. Reading runs from the bytes through size, encoding and syntax to the top-level fields
 * and then the steps in order, and stops at the first fault. A fault travels up as a step number,
 * a field and a problem, and becomes one sentence when a file is read. The session inside a step
 * is left to the model's own reader and writer.
 */
#include "lesson/Lesson.h"

#include "files/Names.h"
#include "files/Target.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>

#include <cmath>
#include <variant>

namespace lesson {

namespace {

// Writer and reader share these names, and the reader also puts them into its messages as the
// field at fault.
const QString kFormatKey = QStringLiteral("format");
const QString kStepsKey = QStringLiteral("steps");
const QString kTitleKey = QStringLiteral("title");
const QString kNoteKey = QStringLiteral("note");
const QString kSessionKey = QStringLiteral("session");

// The Unicode category of control characters includes new line and tab, so callers that allow
// those two test for them separately.
bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

// Lengths count UTF-16 units. With a longest of 200, a pair that starts at the 200th unit goes
// entirely, and 199 units are left.
QString Cut(QString text, int longest)
{
    if (text.size() > longest) {
        text.truncate(longest);
        // Never half of a pair of surrogates.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

// The first character of a text that a title or note may not hold.
std::optional<QChar> Unwanted(const QString& text, bool lines)
{
    for (const QChar c : text)
        if (IsControl(c) && !(lines && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))))
            return c;
    return std::nullopt;
}

// At least four hexadecimal digits, padded with zeros: an escape character gives U+001B.
QString CodeOf(QChar c) { return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper(); }

// The lesson stays empty. ReadLesson recognises a faulty step by its problem, so the problem
// passed here must not be empty.
LessonReading Wrong(int step, const QString& field, const QString& problem)
{
    LessonReading reading;
    reading.step = step;
    reading.field = field;
    reading.problem = problem;
    return reading;
}

// A field the object does not know, if any: the first by name.
std::optional<QString> Unknown(const QJsonObject& object, std::initializer_list<QString> known)
{
    const QSet<QString> names(known.begin(), known.end());
    QStringList others;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.contains(it.key()))
            others.append(it.key());
    if (others.isEmpty())
        return std::nullopt;
    // Sorted, so that the field reported does not depend on the order in which the object gives
    // its keys.
    std::sort(others.begin(), others.end());
    return others.front();
}

// A step's title or note: a text no longer than its longest, without
// control characters (a note may hold new lines and tabs).
std::optional<QString> ReadText(const QJsonObject& object, const QString& key, int longest, bool lines,
                                QString& into)
{
    // Nothing returned means no fault, and a missing field is none: the target keeps what it held.
    // A returned text is the problem, without the field's name.
    if (!object.contains(key))
        return std::nullopt;
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return QStringLiteral("is not a text");
    const QString text = value.toString();
    if (text.size() > longest)
        return QStringLiteral("is longer than %1 characters").arg(longest);
    if (const std::optional<QChar> c = Unwanted(text, lines))
        return QStringLiteral("holds the control character %1").arg(CodeOf(*c));
    into = text;
    return std::nullopt;
}

// Fills the step as it goes and returns a reading with an empty problem on success. After a fault
// the step may be partly filled, which does no harm because ReadLesson then drops the whole
// lesson.
LessonReading ReadStep(const QJsonValue& value, int number, const std::function<bool(const QString&)>& knownTopic,
                       Step& step)
{
    if (!value.isObject())
        return Wrong(number, QString(), QStringLiteral("is not a step"));
    const QJsonObject object = value.toObject();
    if (const std::optional<QString> problem = ReadText(object, kTitleKey, kLongestTitle, false, step.title))
        return Wrong(number, kTitleKey, *problem);
    if (const std::optional<QString> problem = ReadText(object, kNoteKey, kLongestNote, true, step.note))
        return Wrong(number, kNoteKey, *problem);
    if (!object.contains(kSessionKey))
        return Wrong(number, kSessionKey, QStringLiteral("is missing"));
    if (!object.value(kSessionKey).isObject())
        return Wrong(number, kSessionKey, QStringLiteral("is not a set-up"));
    const model::SessionReading session = model::ReadSession(object.value(kSessionKey).toObject(), knownTopic);
    // The inner field gets its place in the lesson: "zoom" becomes "session.zoom".
    if (!session.session)
        return Wrong(number, kSessionKey + QLatin1Char('.') + session.field, session.problem);
    step.session = *session.session;
    if (const std::optional<QString> other = Unknown(object, {kTitleKey, kNoteKey, kSessionKey}))
        return Wrong(number, *other, QStringLiteral("is not a known field"));
    return {};
}

} // namespace

QString LessonReading::Message() const
{
    if (lesson)
        return QString();
    QString text;
    // Parts that do not apply are left out: step 3 with field "title" gives "step 3: title: "
    // before the problem, while step 0 without a field gives the problem alone.
    if (step > 0)
        text = QStringLiteral("step %1: ").arg(step);
    if (!field.isEmpty())
        text += field + QStringLiteral(": ");
    return text + problem;
}

QByteArray WriteLesson(const Lesson& lesson)
{
    QJsonArray steps;
    for (const Step& step : lesson.steps)
        steps.append(QJsonObject{{kTitleKey, step.title},
                                 {kNoteKey, step.note},
                                 {kSessionKey, model::WriteSession(step.session)}});
    return QJsonDocument(QJsonObject{{kFormatKey, kFormat}, {kStepsKey, steps}}).toJson(QJsonDocument::Indented);
}

LessonReading ReadLesson(const QByteArray& bytes, const std::function<bool(const QString&)>& knownTopic)
{
    if (bytes.size() > kLargestFile)
        return Wrong(0, QString(), QStringLiteral("it is larger than %1 bytes").arg(kLargestFile));
    {
        // Decoded just to learn whether the bytes are valid; the parser below gets the bytes
        // themselves. The conversion happens when the result becomes a QString, so hasError has to
        // be asked after that. Stateless makes a character cut off at the end an error instead of
        // a remainder kept for a next call. The block frees the decoded text before parsing.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(bytes);
        if (utf8.hasError())
            return Wrong(0, QString(), QStringLiteral("it is not UTF-8 text"));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Wrong(0, QString(),
                     QStringLiteral("it is not a lesson: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return Wrong(0, QString(), QStringLiteral("it is not a lesson: it holds no object"));
    const QJsonObject top = document.object();

    if (!top.contains(kFormatKey))
        return Wrong(0, kFormatKey, QStringLiteral("is missing: the file is no lesson"));
    const QJsonValue format = top.value(kFormatKey);
    const double version = format.toDouble(-1.0);
    // A value that is no number reads as -1; 1.5 fails the comparison with its floor, and 0 is
    // below the first format.
    if (!format.isDouble() || version != std::floor(version) || version < 1)
        return Wrong(0, kFormatKey, QStringLiteral("is not a format number"));
    if (version > kFormat)
        return Wrong(0, kFormatKey,
                     QStringLiteral("%1 is of a later version of the program; this one reads format %2 and earlier")
                         .arg(version)
                         .arg(kFormat));
    // Looked for after the format check, so that a file of a later format is reported as such and
    // not by some field it added.
    if (const std::optional<QString> other = Unknown(top, {kFormatKey, kStepsKey}))
        return Wrong(0, *other, QStringLiteral("is not a known field"));

    if (!top.contains(kStepsKey))
        return Wrong(0, kStepsKey, QStringLiteral("is missing"));
    if (!top.value(kStepsKey).isArray())
        return Wrong(0, kStepsKey, QStringLiteral("is not a list"));
    const QJsonArray list = top.value(kStepsKey).toArray();
    // Checked before the steps are allocated, so the file cannot ask for more than kMostSteps of
    // them.
    if (list.size() > kMostSteps)
        return Wrong(0, kStepsKey, QStringLiteral("has %1 steps, more than %2").arg(list.size()).arg(kMostSteps));

    Lesson lesson;
    lesson.steps.resize(static_cast<std::size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        LessonReading step = ReadStep(list[i], static_cast<int>(i) + 1, knownTopic, lesson.steps[static_cast<std::size_t>(i)]);
        if (!step.problem.isEmpty())
            return step;
    }
    LessonReading reading;
    reading.lesson = std::move(lesson);
    return reading;
}

FileReading ReadLessonFile(const QString& path, const std::function<bool(const QString&)>& knownTopic)
{
    FileReading result;
    // The reason is made printable as well as the path, since it can quote field names taken from
    // the file.
    const auto fault = [&path](const QString& why) {
        return QStringLiteral("Could not open \"%1\": %2.").arg(files::Printable(path), files::Printable(why));
    };
    std::variant<QByteArray, QString> bytes = files::ReadWholeFile(path, kLargestFile);
    if (const QString* reason = std::get_if<QString>(&bytes)) {
        result.message = fault(*reason);
        return result;
    }
    LessonReading reading = ReadLesson(std::get<QByteArray>(bytes), knownTopic);
    if (!reading.lesson)
        result.message = fault(reading.Message());
    // Empty after a fault, so a result carries either a lesson or a message.
    result.lesson = std::move(reading.lesson);
    return result;
}

QString CleanTitle(const QString& text)
{
    QString title = text;
    // simplified() handles white space but not other control characters, so these become spaces
    // first. It then trims the ends and joins runs: two tabs between words end up as one space.
    for (QChar& c : title)
        if (IsControl(c))
            c = QLatin1Char(' ');
    return Cut(title.simplified(), kLongestTitle);
}

QString CleanNote(const QString& text)
{
    QString note;
    note.reserve(text.size());
    // Dropped and not replaced, so a line end of carriage return and new line becomes the new line
    // alone.
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || !IsControl(c))
            note.append(c);
    return Cut(note, kLongestNote);
}

} // namespace lesson
