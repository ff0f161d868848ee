#include "ui/Access.h"

#include "ui/Controls.h"
#include "ui/Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextBoundaryFinder>

#include <QPointer>
#include <QRegularExpression>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace ui {

namespace {

// The client area without the option lights: a light is drawn over its
// check box's square and is that box's state, not a control of its own.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget*> children = Children();
        const auto at = std::find(children.begin(), children.end(), child->object());
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }

private:
    std::vector<QWidget*> Children() const
    {
        std::vector<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<Light*>(child) && !qobject_cast<QMenu*>(child))
                children.push_back(child);
        }
        return children;
    }
};

// Where the units of a text (characters, words, sentences, lines) begin,
// from 0 to the text's end. A line holds its line break.
std::vector<int> UnitStarts(const QString& text, QAccessible::TextBoundaryType type)
{
    const int size = static_cast<int>(text.size());
    std::vector<int> starts{0};
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        for (int k = 0; k < size - 1; ++k)
            if (text[k] == QLatin1Char('\n'))
                starts.push_back(k + 1);
    } else if (type != QAccessible::NoBoundary) {
        const QTextBoundaryFinder::BoundaryType unit = type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
            : type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                    : QTextBoundaryFinder::Grapheme;
        QTextBoundaryFinder finder(unit, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < size; at = finder.toNextBoundary())
            starts.push_back(static_cast<int>(at));
    }
    if (size > 0)
        starts.push_back(size);
    return starts;
}

// The unit at an offset, or the one before or after it (shift -1 or 1), with
// its ends. At the very end of the text no character is at the offset, but
// the word, sentence or line there is the last one, the one that ends there:
// a screen reader asks for it there, and the toolkit's own answer (an end of
// -1) leaves it reading nothing or waiting.
QString UnitAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int shift, int* start, int* end)
{
    const int size = static_cast<int>(text.size());
    offset = offset < 0 ? size : std::min(offset, size);
    const std::vector<int> starts = UnitStarts(text, type);
    const int units = static_cast<int>(starts.size()) - 1;
    int k = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (offset == size && type == QAccessible::CharBoundary)
        k = units;
    else
        k = std::min(k, units - 1);
    k += shift;
    if (units <= 0 || k < 0 || k >= units) {
        *start = *end = offset;
        return QString();
    }
    *start = starts[static_cast<std::size_t>(k)];
    *end = starts[static_cast<std::size_t>(k) + 1];
    return text.mid(*start, *end - *start);
}

// The boundary calls of a text interface, over the text it reads.
template <typename Base>
class ReadsUnits : public Base {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return UnitAt(All(), offset, type, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return UnitAt(All(), offset, type, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return UnitAt(All(), offset, type, 1, start, end);
    }
    // One run of attributes over the whole text: a screen reader reads a
    // text run by run, and a run that ends where it starts (as the
    // toolkit's line edit gives) drops the text's last character.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = this->characterCount();
        return QString();
    }

private:
    QString All() const { return this->text(0, this->characterCount()); }
};

class TextSurfaceAccessible : public QAccessibleWidget, public ReadsUnits<QAccessibleTextInterface> {
public:
    explicit TextSurfaceAccessible(TextSurface* surface) : QAccessibleWidget(surface, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Surface()->ReadText();
        return QAccessibleWidget::text(t);
    }

    // The text interface: one caret, no selections.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Surface()->Caret(); }
    void setCursorPosition(int position) override { Surface()->SetCaret(position); }
    QString text(int start, int end) const override
    {
        const QString all = Surface()->ReadText();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Surface()->ReadText().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return Surface()->Caret(); }
    void scrollToSubstring(int, int) override {}

private:
    TextSurface* Surface() const { return static_cast<TextSurface*>(widget()); }
};

// A line edit read as the toolkit reads it, but whole: with one run of
// attributes and units that end at the text's end (see ReadsUnits).
class LineEditAccessible : public QAccessibleWidget,
                           public ReadsUnits<QAccessibleTextInterface>,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Edit()->isReadOnly();
        s.editable = !Edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Shown();
        if (t == QAccessible::Name && Edit()->accessibleName().isEmpty())
            return Edit()->placeholderText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !Edit()->isReadOnly())
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !Edit()->hasSelectedText())
            return;
        *start = static_cast<int>(Edit()->selectionStart());
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        const QString all = Shown();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int offset) const override
    {
        // From the start of the edit's text area (a box holds a number or a
        // file name, which is seldom scrolled).
        const QString all = Shown();
        const QFontMetrics metrics(Edit()->font());
        const QRect area = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
        const QRect local(area.left() + metrics.horizontalAdvance(all.left(offset)), area.top(),
                          metrics.horizontalAdvance(all.mid(offset, 1)), area.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (Edit()->isReadOnly())
            return;
        const QString all = Edit()->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        Edit()->setText(all.left(start) + text + all.mid(end));
        Edit()->setCursorPosition(start + static_cast<int>(text.size()));
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // What the box shows: a hidden text is not read out.
    QString Shown() const
    {
        return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text()
                                                       : QString(Edit()->displayText().size(), QChar(0x2022));
    }
};

class ButtonSurfaceAccessible : public QAccessibleWidget {
public:
    explicit ButtonSurfaceAccessible(ButtonSurface* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<ButtonSurface*>(widget())->Press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A bar whose value is the quantity it sets, not its position: a screen
// reader says "7" for a coefficient of 7, where the position is 70.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Bar()->ReadValue();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Bar()->value() * Bar()->UnitsPerStep(); }
    void setCurrentValue(const QVariant& value) override
    {
        Bar()->setValue(static_cast<int>(std::lround(value.toDouble() / Bar()->UnitsPerStep())));
    }
    // A negative step swaps the ends.
    QVariant maximumValue() const override { return std::max(Ends().first, Ends().second); }
    QVariant minimumValue() const override { return std::min(Ends().first, Ends().second); }
    // A screen reader reads no text of a value: it writes the number with
    // as many decimals as the smallest step has (Orca says "7.0" for 7 on a
    // bar of tenths). The step told is that of the value as its box writes
    // it, so that the value is said as the box shows it: "7", "7.5".
    QVariant minimumStepSize() const override
    {
        const double step = std::abs(Bar()->singleStep() * Bar()->UnitsPerStep());
        const std::optional<int> decimals = DecimalsOf(Bar()->ReadValue());
        return decimals ? std::pow(10.0, -*decimals) : step;
    }

private:
    ScrollBar* Bar() const { return static_cast<ScrollBar*>(widget()); }
    // The decimals of a plain number ("-4.25": 2), nothing for other texts.
    static std::optional<int> DecimalsOf(const QString& text)
    {
        static const QRegularExpression plain(QStringLiteral("^-?\\d+(?:\\.(\\d*))?$"));
        const QRegularExpressionMatch match = plain.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        return static_cast<int>(match.capturedLength(1));
    }
    std::pair<double, double> Ends() const
    {
        return {Bar()->minimum() * Bar()->UnitsPerStep(), Bar()->maximum() * Bar()->UnitsPerStep()};
    }
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(widget())->LastMessage();
        return QAccessibleWidget::text(t);
    }
};

// Where the line holding an offset starts (a negative start for Qt's search
// would count from the end).
int LineStart(const QString& text, int offset)
{
    return offset <= 0 ? 0 : static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1;
}

QAccessibleInterface* Interfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::Form"))
        return new FormAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("ui::TextBox"))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("ui::TextSurface"))
        return new TextSurfaceAccessible(static_cast<TextSurface*>(object));
    if (className == QLatin1String("ui::ButtonSurface"))
        return new ButtonSurfaceAccessible(static_cast<ButtonSurface*>(object));
    if (className == QLatin1String("ui::ScrollBar"))
        return new ScrollBarAccessible(static_cast<ScrollBar*>(object));
    if (className == QLatin1String("ui::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    (void)installed;
}

namespace {

struct HeldReports {
    int holders = 0;
    QAccessible::UpdateHandler previous = nullptr;
    // What changed while held, to be told when let go.
    std::vector<std::pair<QPointer<QObject>, QAccessible::Event>> changed;
};

HeldReports& Held()
{
    static HeldReports held;
    return held;
}

void Forward(QAccessibleEvent* event)
{
    PassOn(Held().previous, event);
}

void HoldingHandler(QAccessibleEvent* event)
{
    HeldReports& held = Held();
    QObject* object = event->object();
    const QAccessible::Event type = event->type();
    const bool told = type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged ||
                      type == QAccessible::ValueChanged;
    const bool dropped = told || type == QAccessible::TextCaretMoved || type == QAccessible::TextInserted ||
                         type == QAccessible::TextRemoved || type == QAccessible::TextUpdated ||
                         type == QAccessible::TextSelectionChanged;
    if (!dropped || !object || qobject_cast<Announcer*>(object)) {
        Forward(event);
        return;
    }
    if (told) {
        const auto same = [&](const auto& entry) { return entry.first == object && entry.second == type; };
        if (std::none_of(held.changed.begin(), held.changed.end(), same))
            held.changed.emplace_back(object, type);
    }
}

} // namespace

void PassOn(QAccessible::UpdateHandler previous, QAccessibleEvent* event)
{
    // The toolkit sends to the screen reader only where no handler is
    // installed; the previous one, if any, is the one to ask.
    if (previous) {
        previous(event);
        return;
    }
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void HoldChangeReports()
{
    HeldReports& held = Held();
    if (held.holders++ == 0)
        held.previous = QAccessible::installUpdateHandler(HoldingHandler);
}

void ReleaseChangeReports()
{
    HeldReports& held = Held();
    if (held.holders == 0 || --held.holders > 0)
        return;
    QAccessible::installUpdateHandler(held.previous);
    held.previous = nullptr;
    const auto changed = std::exchange(held.changed, {});
    for (const auto& [object, type] : changed) {
        if (!object)
            continue;
        if (type == QAccessible::ValueChanged) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(object);
            if (QAccessibleValueInterface* value = access ? access->valueInterface() : nullptr) {
                QAccessibleValueChangeEvent now(object, value->currentValue());
                QAccessible::updateAccessibility(&now);
            }
            continue;
        }
        QAccessibleEvent now(object.data(), type);
        QAccessible::updateAccessibility(&now);
    }
}

namespace {

struct UntoldTexts {
    QAccessible::UpdateHandler previous = nullptr;
    std::vector<QObject*> texts;
};

UntoldTexts& Untold()
{
    static UntoldTexts untold;
    return untold;
}

void UntoldHandler(QAccessibleEvent* event)
{
    UntoldTexts& untold = Untold();
    if (event->type() == QAccessible::TextSelectionChanged &&
        std::find(untold.texts.begin(), untold.texts.end(), event->object()) != untold.texts.end()) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        if (selection->selectionStart() == selection->selectionEnd())
            return;
    }
    PassOn(untold.previous, event);
}

// Takes the focus-out of a toolkit's line edit to deliver it itself, with
// the loss of the selection untold.
class FocusOutUntold : public QObject {
public:
    explicit FocusOutUntold(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || delivering_)
            return false;
        delivering_ = true;
        {
            UntoldDeselection untold(watched);
            QCoreApplication::sendEvent(watched, event);
        }
        delivering_ = false;
        return true;
    }

private:
    bool delivering_ = false;
};

} // namespace

UntoldDeselection::UntoldDeselection(QObject* text) : text_(text)
{
    UntoldTexts& untold = Untold();
    if (untold.texts.empty())
        untold.previous = QAccessible::installUpdateHandler(UntoldHandler);
    untold.texts.push_back(text);
}

UntoldDeselection::~UntoldDeselection()
{
    UntoldTexts& untold = Untold();
    untold.texts.erase(std::find(untold.texts.begin(), untold.texts.end(), text_));
    if (!untold.texts.empty())
        return;
    // A handler put in over this one meanwhile stays; this one then only
    // passes everything on.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(untold.previous);
    if (current != UntoldHandler)
        QAccessible::installUpdateHandler(current);
}

void ReadWhole(QLineEdit* edit)
{
    // Registered before the toolkit is first asked, the interface is the one
    // every later question finds.
    if (!edit)
        return;
    QAccessible::registerAccessibleInterface(new LineEditAccessible(edit));
    new FocusOutUntold(edit);
}

TextSurface::TextSurface(QWidget* parent, const QColor& background, bool oneLine)
    : Surface(parent, background), oneLine_(oneLine)
{
    InstallAccessibility();
    // By Tab only: a click on the box leaves the focus where it was, as
    // before the box could be read.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &Surface::PrintedChanged, this, &TextSurface::TakeText);
}

void TextSurface::TakeText()
{
    const QStringList lines = PrintedLines();
    const QString text = lines.join(oneLine_ ? QStringLiteral(", ") : QStringLiteral("\n"));
    if (text == text_)
        return;
    const QString previous = text_;
    // The caret keeps its line and column where they still exist.
    const int lineStart = LineStart(previous, caret_);
    const int line = static_cast<int>(previous.left(lineStart).count(QLatin1Char('\n')));
    const int column = caret_ - lineStart;
    text_ = text;
    int offset = 0;
    for (int k = 0; k < line && k < lines.size() - 1 && !oneLine_; ++k)
        offset += static_cast<int>(lines[k].size()) + 1;
    const int end = static_cast<int>(text_.indexOf(QLatin1Char('\n'), offset));
    const int lineEnd = end < 0 ? static_cast<int>(text_.size()) : end;
    caret_ = std::min(offset + column, lineEnd);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(this, 0, previous, text_);
        QAccessible::updateAccessibility(&update);
        QAccessibleTextCursorEvent cursor(this, caret_);
        QAccessible::updateAccessibility(&cursor);
    }
}

void TextSurface::SetCaret(int offset)
{
    offset = std::clamp(offset, 0, static_cast<int>(text_.size()));
    if (offset == caret_)
        return;
    caret_ = offset;
    QAccessibleTextCursorEvent cursor(this, caret_);
    QAccessible::updateAccessibility(&cursor);
}

QString TextSurface::CaretLine() const
{
    const int start = LineStart(text_, caret_);
    const int end = static_cast<int>(text_.indexOf(QLatin1Char('\n'), caret_));
    return text_.mid(start, (end < 0 ? static_cast<int>(text_.size()) : end) - start);
}

void TextSurface::keyPressEvent(QKeyEvent* event)
{
    const int size = static_cast<int>(text_.size());
    const int lineStart = LineStart(text_, caret_);
    const int found = static_cast<int>(text_.indexOf(QLatin1Char('\n'), caret_));
    const int lineEnd = found < 0 ? size : found;
    const int column = caret_ - lineStart;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        SetCaret(caret_ - 1);
        break;
    case Qt::Key_Right:
        SetCaret(caret_ + 1);
        break;
    case Qt::Key_Home:
        if (control)
            emit ScrollToEnd(false);
        SetCaret(control ? 0 : lineStart);
        break;
    case Qt::Key_End:
        if (control)
            emit ScrollToEnd(true);
        SetCaret(control ? static_cast<int>(text_.size()) : lineEnd);
        break;
    case Qt::Key_Up:
        if (lineStart == 0) {
            emit ScrollPast(-1);
        } else {
            const int previousStart = LineStart(text_, lineStart - 1);
            SetCaret(std::min(previousStart + column, lineStart - 1));
        }
        break;
    case Qt::Key_Down:
        if (lineEnd >= size) {
            emit ScrollPast(1);
        } else {
            const int nextFound = static_cast<int>(text_.indexOf(QLatin1Char('\n'), lineEnd + 1));
            const int nextEnd = nextFound < 0 ? size : nextFound;
            SetCaret(std::min(lineEnd + 1 + column, nextEnd));
        }
        break;
    default:
        Surface::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ButtonSurface::Press()
{
    const QPointF middle = ToUser(QPointF(width() / 2.0, height() / 2.0));
    emit MousePressed(Qt::LeftButton, middle);
    emit MouseReleased(Qt::LeftButton, middle);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    InstallAccessibility();
    // One pixel that paints nothing: the window looks the same with it.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Announcer::Say(const QString& message)
{
    message_ = message;
    // A screen reader speaks a notification when it is shown.
    hide();
    show();
}

} // namespace ui
