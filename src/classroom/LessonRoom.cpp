/*
 * Keeps a lesson, a row of steps that each hold a session of the window, together with the
 * window's caption and menu entries. Menu clicks and the page keys arrive at the room's methods.
 * Moving between steps goes through GoTo to Show, which puts a step's session into the window;
 * UpdateCaption then renews the caption, greys the entries and emits Changed. Unsaved work is
 * found by comparing lesson_ with the copy in saved_, and the entries that replace the lesson call
 * MayLoseChanges first. The free functions at the end tie a window to its room and build the
 * menus.
 */
#include "classroom/LessonRoom.h"

#include "classroom/History.h"

#include "app/FunctionWindow.h"
#include "app/Topics.h"
#include "display/DisplaySize.h"
#include "files/Names.h"
#include "files/Target.h"
#include "settings/RecentLessons.h"
#include "speech/Speech.h"
#include "teach/TeachingTools.h"
#include "ui/InputWatch.h"
#include "ui/OutputDialogs.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace classroom {

namespace {

const QString kOpenTitle = QStringLiteral("Open Lesson");

// Given to lesson::ReadLessonFile as its test of a topic key: a key passes when FindTopic has an
// entry for it.
bool KnownTopic(const QString& key) { return FindTopic(key) != nullptr; }

// The title a new step takes: the caption of its topic's menu entry.
QString ProposedTitle(const model::Session& session)
{
    const TopicEntry* topic = FindTopic(session.topic);
    // A topic without an entry, or an entry without a caption, gives an empty title, which
    // CaptionPart and Show then leave out.
    return topic && topic->caption ? lesson::CleanTitle(QString::fromLatin1(topic->caption)) : QString();
}

// The folder a file dialog starts in: the file's own while that folder still exists, else the
// documents folder, else the home folder. An untitled lesson passes an empty name and so starts in
// the documents.
QString StartFolder(const QString& file)
{
    if (!file.isEmpty() && QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return QFileInfo(file).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

model::Session StepSession(const model::Session& step, const model::Session& onShow)
{
    model::Session session = step;
    // The two display fields are overwritten after the copy: a step stored at 100 percent and
    // shown in a window at 150 gives a session at 150, with the rest of the step untouched.
    session.displayPercent = onShow.displayPercent;
    session.fullScreen = onShow.fullScreen;
    return session;
}

LessonRoom::LessonRoom(FunctionWindow& w) : QObject(&w), w_(w)
{
    // RoomOf and FindRoom look for the room by this name; without it RoomOf would make another
    // room at each call.
    setObjectName(QStringLiteral("lessonRoom"));
    // The filter sees the window's events before the window does, which is what lets eventFilter
    // hold back a close.
    w_.installEventFilter(this);
    keys_ = new ui::InputWatch(this);
    keys_->OnKey([this](QKeyCombination key, bool, QObject* focus) { return OnKey(key, focus); });
}

// For the second of five steps, titled "Sine", in a changed lesson without a file, this gives " -
// Untitled lesson* - Step 2 of 5: Sine". current_ counts from 0, the caption from 1.
QString LessonRoom::CaptionPart() const
{
    if (!inUse_)
        return QString();
    QString name = file_.isEmpty() ? QStringLiteral("Untitled lesson") : files::Printable(QFileInfo(file_).fileName());
    if (Modified())
        name += QLatin1Char('*');
    QString part = QStringLiteral(" - ") + name;
    if (current_ >= 0) {
        part += QStringLiteral(" - Step %1 of %2").arg(current_ + 1).arg(lesson_.steps.size());
        const QString& title = lesson_.steps[static_cast<std::size_t>(current_)].title;
        if (!title.isEmpty())
            part += QStringLiteral(": ") + title;
    }
    return part;
}

// Called last by what changes the lesson, the step on show or the file. The entries are set and
// Changed is sent even when the caption's text stays the same, as after a second edit of a lesson
// that already has its mark.
void LessonRoom::UpdateCaption()
{
    // Only a caption that changes is set: the desktop redraws the title
    // bar for each.
    if (inUse_ && w_.Caption() != baseCaption_ + CaptionPart()) {
        // A new window title comes back as an event through eventFilter. Without the flag the
        // whole caption would be taken for the base there, and the lesson's part would be added
        // again.
        settingCaption_ = true;
        w_.SetCaption(baseCaption_ + CaptionPart());
        settingCaption_ = false;
    }
    UpdateEntries();
    emit Changed();
}

void LessonRoom::UpdateEntries()
{
    const bool onStep = current_ >= 0;
    const int count = static_cast<int>(lesson_.steps.size());
    // The entries are null until AddLessonMenu has made them, hence the check for null. With three
    // steps and the last on show, current_ + 1 is 3, not below the count, so Next is greyed; with
    // no steps at all 0 < 0 greys it too.
    for (const auto& [entry, enabled] :
         {std::pair{replace_, onStep}, std::pair{delete_, onStep}, std::pair{notes_, onStep},
          std::pair{next_, current_ + 1 < count}, std::pair{previous_, current_ > 0}})
        if (entry && entry->Action()->isEnabled() != enabled)
            entry->SetEnabled(enabled);
}

bool LessonRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &w_) {
        if (event->type() == QEvent::WindowTitleChange && inUse_ && !settingCaption_) {
            // The window set a caption of its own (the clock): the lesson's
            // part goes after it.
            baseCaption_ = w_.Caption();
            UpdateCaption();
        } else if (event->type() == QEvent::Close && !ending_ && !MayLoseChanges(QStringLiteral("Exit"))) {
            // Cancel, or a save that did not succeed, keeps the window open. Once MayEnd has set
            // ending_, the question is not asked a second time here.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool LessonRoom::OnKey(QKeyCombination key, QObject* focus)
{
    // The keypad modifier is masked out, so the page keys of the numeric keypad count too; with
    // Shift, Ctrl or Alt held the key is left alone.
    if (lesson_.steps.empty() || (key.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key.key() != Qt::Key_PageDown && key.key() != Qt::Key_PageUp)
        return false;
    const display::DisplaySize* size = display::Of(w_);
    if (!size || !size->FullScreen())
        return false;
    // Over the plot with the trace on, the keys go from key point to key
    // point, as they do outside a lesson.
    const teach::TeachingTools* tools = teach::TeachingToolsOf(w_);
    if (tools && tools->tracer.On() && focus == w_.plotArea.picPlot)
        return false;
    if (key.key() == Qt::Key_PageDown)
        Next();
    else
        Previous();
    // Reported as used at the first and last step too, where GoTo changes nothing.
    return true;
}

// Puts a lesson in place with no step on show. It asks nothing and leaves the caption alone:
// callers ask about unsaved changes beforehand where needed, and call UpdateCaption afterwards.
void LessonRoom::SetLesson(lesson::Lesson lesson, const QString& file)
{
    // The base is read only when use begins. Later the window's caption already holds the lesson's
    // part, which would then be doubled.
    if (!inUse_) {
        baseCaption_ = w_.Caption();
        inUse_ = true;
    }
    lesson_ = std::move(lesson);
    // Copied from lesson_, since the parameter has been moved from. Equal copies are what makes
    // Modified() false.
    saved_ = lesson_;
    file_ = file;
    current_ = -1;
    // Sent before a step is shown, so a receiver finds Current() at -1.
    emit Begun();
}

void LessonRoom::NewLesson()
{
    if (!MayLoseChanges(QStringLiteral("New Lesson")))
        return;
    SetLesson({}, QString());
    UpdateCaption();
}

void LessonRoom::AskAndOpen()
{
    // Open does not ask about unsaved changes itself, so the question has to come before it.
    if (!MayLoseChanges(kOpenTitle))
        return;
    QFileDialog dialog(&w_, kOpenTitle, StartFolder(file_));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Lessons (*.%1)").arg(QLatin1String(lesson::kExtension)),
                           QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    Open(dialog.selectedFiles().first());
}

// The others are named even when the first did not open; the box then leaves out the part that
// says a lesson is open.
void LessonRoom::OpenGiven(const QString& file, const QStringList& notOpened)
{
    const bool opened = Open(file);
    if (notOpened.isEmpty())
        return;
    QStringList names;
    for (const QString& other : notOpened)
        names << QStringLiteral("\"%1\"").arg(other);
    const QString first = opened ? QStringLiteral("\"%1\" is open; ").arg(file) : QString();
    // All three texts go in with one call of arg, so a "%2" inside a file name is not taken for a
    // place to fill.
    QMessageBox box(QMessageBox::Information, kOpenTitle,
                    QStringLiteral("One lesson opens at a time: %1%2 %3 not opened.")
                        .arg(first, names.join(QStringLiteral(", ")),
                             names.size() == 1 ? QStringLiteral("was") : QStringLiteral("were")),
                    QMessageBox::Ok, &w_);
    box.exec();
}

bool LessonRoom::Open(const QString& file, QString* fault)
{
    lesson::FileReading reading = lesson::ReadLessonFile(file, KnownTopic);
    if (!reading.lesson) {
        if (fault)
            *fault = reading.message;
        else
            ui::ShowFault(&w_, kOpenTitle, reading.message);
        return false;
    }
    // The path is made absolute, so that a later Save writes to the same file whatever the current
    // folder is by then.
    SetLesson(std::move(*reading.lesson), QFileInfo(file).absoluteFilePath());
    // A lesson opened for the user is one of the recent ones; one read for
    // its pictures only is not.
    if (!fault)
        Remember(file_);
    // A lesson without steps leaves current_ at -1, as SetLesson set it, and the window's picture
    // as it was.
    if (!lesson_.steps.empty())
        Show(0);
    UpdateCaption();
    return true;
}

bool LessonRoom::Save()
{
    // False when the user cancels or the write fails; MayLoseChanges passes that on, so the work
    // that would lose the changes does not go ahead.
    return file_.isEmpty() ? SaveAs() : WriteTo(file_);
}

bool LessonRoom::SaveAs()
{
    ui::SaveQuestion question;
    question.title = QStringLiteral("Save Lesson As");
    question.formats = {{QStringLiteral("Lessons"), QString::fromLatin1(lesson::kExtension), false}};
    question.offersChoices = false;
    question.folder = StartFolder(file_);
    question.file = file_.isEmpty() ? QStringLiteral("lesson.%1").arg(QLatin1String(lesson::kExtension))
                                    : QFileInfo(file_).fileName();
    // The question goes in with a folder and a bare name proposed, and question.file comes back as
    // the file to write.
    if (!ui::AskSaveFile(&w_, question))
        return false;
    return WriteTo(question.file);
}

bool LessonRoom::WriteTo(const QString& file)
{
    // A lesson saved before any step was added keeps what is on show.
    if (lesson_.steps.empty()) {
        const model::Session session = w_.CurrentSession();
        lesson_.steps.push_back({ProposedTitle(session), QString(), session});
        current_ = 0;
    }
    // A value here is the reason the write failed; an empty result means it succeeded.
    if (const std::optional<QString> reason = files::WriteWholeFile(file, lesson::WriteLesson(lesson_))) {
        ui::ShowFault(&w_, QStringLiteral("Save Lesson"), files::WriteFaultMessage(file, *reason));
        // The step added above stays in the lesson although the write failed, so the caption and
        // the entries have to follow it.
        UpdateCaption();
        return false;
    }
    // Save Lesson also works before any lesson was begun; the lesson counts as in use from here
    // on.
    if (!inUse_) {
        baseCaption_ = w_.Caption();
        inUse_ = true;
    }
    file_ = QFileInfo(file).absoluteFilePath();
    // Reached only after a successful write, so a failed one leaves both the old file name and the
    // mark for unsaved changes.
    saved_ = lesson_;
    Remember(file_);
    UpdateCaption();
    return true;
}

void LessonRoom::Remember(const QString& file)
{
    settings::WriteRecentLessons(settings::WithRecentLesson(settings::ReadRecentLessons(), file));
}

bool LessonRoom::MayLoseChanges(const QString& doing)
{
    if (!Modified())
        return true;
    const QString name = file_.isEmpty() ? QStringLiteral("Untitled lesson") : QFileInfo(file_).fileName();
    QMessageBox box(QMessageBox::Warning, doing,
                    QStringLiteral("The lesson \"%1\" has changes that are not saved. Save them first?")
                        .arg(files::Printable(name)),
                    QMessageBox::NoButton, &w_);
    box.setObjectName(QStringLiteral("unsavedLesson"));
    QPushButton* save = box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* lose = box.addButton(QStringLiteral("Do&n't Save"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Esc and the box's close button count as Cancel, so dismissing the box never discards the
    // lesson.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Save();
    return box.clickedButton() == lose;
}

void LessonRoom::AddStep()
{
    if (!inUse_) {
        baseCaption_ = w_.Caption();
        inUse_ = true;
    }
    const model::Session session = w_.CurrentSession();
    // The new step goes in behind the one on show: with current_ at 0 it gets index 1, and with
    // none on show (-1) it gets index 0. Moving current_ up by one then points at it. Show is not
    // needed, since the window already shows this session.
    const auto at = lesson_.steps.begin() + (current_ + 1);
    lesson_.steps.insert(at, lesson::Step{ProposedTitle(session), QString(), session});
    ++current_;
    UpdateCaption();
}

void LessonRoom::ReplaceStep()
{
    if (current_ < 0)
        return;
    // Only the session is exchanged; the step keeps its title and note, even when the window now
    // shows another topic.
    lesson_.steps[static_cast<std::size_t>(current_)].session = w_.CurrentSession();
    UpdateCaption();
}

void LessonRoom::DeleteStep()
{
    if (current_ < 0)
        return;
    lesson_.steps.erase(lesson_.steps.begin() + current_);
    // Deleting step 3 of 3 leaves count at 2 and current_ at min(2, 1) = 1. Deleting the only step
    // gives -1, none on show, and the window keeps its picture.
    const int count = static_cast<int>(lesson_.steps.size());
    // The step that takes its place, or the one before when it was last.
    current_ = std::min(current_, count - 1);
    if (current_ >= 0)
        Show(current_);
    UpdateCaption();
}

void LessonRoom::GoTo(int step)
{
    // Next and Previous pass current_ plus or minus 1 unchecked and rely on this test to do
    // nothing at either end.
    if (step < 0 || step >= static_cast<int>(lesson_.steps.size()))
        return;
    Show(step);
    UpdateCaption();
}

// The step must be a valid index, which the callers see to. The caption is not renewed here; they
// call UpdateCaption afterwards.
void LessonRoom::Show(int step)
{
    current_ = step;
    const lesson::Step& shown = lesson_.steps[static_cast<std::size_t>(step)];
    // Shown afresh, as when it was added.
    ShowAfresh(w_, shown.session);
    if (auto* speaker = w_.findChild<speech::Speaker*>()) {
        QString where = QStringLiteral("Step %1 of %2").arg(step + 1).arg(lesson_.steps.size());
        if (!shown.title.isEmpty())
            where += QStringLiteral(", ") + shown.title;
        speaker->SayWithTopic(where);
    }
}

void LessonRoom::ShowNotes()
{
    if (current_ < 0)
        return;
    lesson::Step& step = lesson_.steps[static_cast<std::size_t>(current_)];
    QDialog dialog(&w_);
    dialog.setObjectName(QStringLiteral("stepNotes"));
    dialog.setWindowTitle(QStringLiteral("Step Notes"));
    auto* layout = new QFormLayout(&dialog);
    auto* title = new QLineEdit(step.title, &dialog);
    title->setObjectName(QStringLiteral("stepTitle"));
    title->setMaxLength(lesson::kLongestTitle);
    auto* note = new QPlainTextEdit(step.note, &dialog);
    note->setObjectName(QStringLiteral("stepNote"));
    // Tab moves on to the buttons instead of typing a tab into the note.
    note->setTabChangesFocus(true);
    layout->addRow(QStringLiteral("&Title:"), title);
    layout->addRow(QStringLiteral("&Note:"), note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // In the theory box's place, as wide as it and no taller than its
    // fields need, so that the picture stays in view above it.
    note->setMinimumHeight(3 * note->fontMetrics().lineSpacing());
    const QRect box(w_.titleTheory.picText->mapToGlobal(QPoint(0, 0)), w_.titleTheory.picText->size());
    dialog.resize(box.width(), std::max(box.height(), dialog.minimumSizeHint().height()));
    // The lower edges line up and a taller dialog grows upwards: with a box from 600 to 799 and a
    // dialog 260 high, the top is 799 - 260 = 539. It is never placed above 0.
    dialog.move(box.left(), std::max(0, box.bottom() - dialog.height()));
    note->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    step.title = lesson::CleanTitle(title->text());
    step.note = lesson::CleanNote(note->toPlainText());
    UpdateCaption();
}

void LessonRoom::FillRecent()
{
    // The submenu is filled anew at each click, so recentEntries_ has to hold exactly what the
    // last filling added, the greyed placeholder included.
    for (ui::MenuEntry* entry : recentEntries_)
        recent_->RemoveItem(entry);
    recentEntries_.clear();
    const QStringList list = settings::ReadRecentLessons();
    if (list.isEmpty()) {
        ui::MenuEntry* none = recent_->AddItem(QStringLiteral("No Recent Lessons"));
        none->SetEnabled(false);
        recentEntries_.push_back(none);
        return;
    }
    for (const QString& file : list) {
        ui::MenuEntry* entry = recent_->AddItem(files::Printable(QDir::toNativeSeparators(file)));
        // Looked at without opening it: a missing one (or one that is no
        // file any more) is greyed.
        entry->SetEnabled(QFileInfo(file).isFile());
        // The name is captured by value, because the list is gone by the time the entry is
        // clicked.
        entry->OnClick([this, file] {
            if (MayLoseChanges(kOpenTitle))
                Open(file);
        });
        recentEntries_.push_back(entry);
    }
}

LessonRoom& RoomOf(FunctionWindow& w)
{
    if (auto* room = w.findChild<LessonRoom*>(QStringLiteral("lessonRoom"), Qt::FindDirectChildrenOnly))
        return *room;
    // The window is the room's parent and deletes it, so callers hold the reference without owning
    // it.
    return *new LessonRoom(w);
}

// Makes no room, unlike RoomOf, and so works on a const window.
const LessonRoom* FindRoom(const FunctionWindow& w)
{
    return w.findChild<const LessonRoom*>(QStringLiteral("lessonRoom"), Qt::FindDirectChildrenOnly);
}

void AddFileEntries(FunctionWindow& w, ui::MenuEntry& file)
{
    LessonRoom& room = RoomOf(w);
    file.AddSeparator();
    file.AddItem(QStringLiteral("New Lesson"))->OnClick([&room] { room.NewLesson(); });
    file.AddItem(QStringLiteral("Open Lesson..."), {QKeySequence(Qt::CTRL | Qt::Key_O)})->OnClick([&room] {
        room.AskAndOpen();
    });
    room.save_ = file.AddItem(QStringLiteral("Save Lesson"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    room.save_->OnClick([&room] { room.Save(); });
    file.AddItem(QStringLiteral("Save Lesson As..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)})
        ->OnClick([&room] { room.SaveAs(); });
    room.recent_ = file.AddSubmenu(QStringLiteral("Recent Lessons"));
    // Filled on the click rather than here, so the list and its greyed entries fit the files as
    // they are at that moment.
    room.recent_->OnClick([&room] { room.FillRecent(); });
}

void AddLessonMenu(FunctionWindow& w)
{
    LessonRoom& room = RoomOf(w);
    ui::MenuEntry* menu = w.AddMenu(QStringLiteral("Lesson"));
    menu->AddItem(QStringLiteral("Add Step"))->OnClick([&room] { room.AddStep(); });
    room.replace_ = menu->AddItem(QStringLiteral("Replace Step"));
    room.replace_->OnClick([&room] { room.ReplaceStep(); });
    room.delete_ = menu->AddItem(QStringLiteral("Delete Step"));
    room.delete_->OnClick([&room] { room.DeleteStep(); });
    menu->AddSeparator();
    room.next_ = menu->AddItem(QStringLiteral("Next Step"), {QKeySequence(Qt::ALT | Qt::Key_Right)});
    room.next_->OnClick([&room] { room.Next(); });
    room.previous_ = menu->AddItem(QStringLiteral("Previous Step"), {QKeySequence(Qt::ALT | Qt::Key_Left)});
    room.previous_->OnClick([&room] { room.Previous(); });
    menu->AddSeparator();
    room.notes_ = menu->AddItem(QStringLiteral("Step Notes..."));
    room.notes_->OnClick([&room] { room.ShowNotes(); });
    // Sets the entries' first state; otherwise they would stay as created until the next
    // UpdateCaption.
    room.UpdateEntries();
}

bool MayEnd(FunctionWindow& w)
{
    LessonRoom& room = RoomOf(w);
    if (!room.MayLoseChanges(QStringLiteral("Exit")))
        return false;
    // Lets the close that follows pass eventFilter without a second question. Nothing in the room
    // takes the flag back, so call this only when the program really ends on true.
    room.ending_ = true;
    return true;
}

QString NoteOnShow(const FunctionWindow& w)
{
    const LessonRoom* room = FindRoom(w);
    if (!room || room->Current() < 0)
        return QString();
    return room->Lesson().steps[static_cast<std::size_t>(room->Current())].note;
}

} // namespace classroom
