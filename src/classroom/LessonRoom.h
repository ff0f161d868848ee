#pragma once

#include "lesson/Lesson.h"

#include <QKeyCombination>
#include <QObject>
#include <QString>

class FunctionWindow;

namespace ui {
class InputWatch;
class MenuEntry;
} // namespace ui

namespace classroom {

// A lesson in the window: the steps a teacher prepares, the one on show, the
// file it came from or goes to, and whether it changed since. It adds its
// entries to the File menu and a Lesson menu of its own, marks the caption,
// and asks before unsaved changes would be lost. Nothing of it reads or
// writes a file until the user asks.
class LessonRoom : public QObject {
    Q_OBJECT
public:
    explicit LessonRoom(FunctionWindow& w);

    const lesson::Lesson& Lesson() const { return lesson_; }
    // The step on show, from 0; -1 for none.
    int Current() const { return current_; }
    QString File() const { return file_; }
    bool Modified() const { return lesson_ != saved_; }
    // What the caption shows after the window's own caption; empty while no
    // lesson is in use.
    QString CaptionPart() const;

    // The entries' work. Each one that would lose unsaved changes asks first.
    void NewLesson();
    void AskAndOpen();
    // Opens a lesson file and shows its first step; false (with the fault
    // shown to the user, or, when quiet, returned in `fault`) when it did
    // not open, and then the lesson on show stays as it was. Only a lesson
    // opened for the user (not quiet) joins the recent ones.
    bool Open(const QString& file, QString* fault = nullptr);
    // Opens the first of the lesson files the program was started with and
    // tells the user that the others were not opened: one lesson opens at a
    // time.
    void OpenGiven(const QString& file, const QStringList& notOpened);
    bool Save();
    bool SaveAs();
    void AddStep();
    void ReplaceStep();
    void DeleteStep();
    void GoTo(int step);
    void Next() { GoTo(current_ + 1); }
    void Previous() { GoTo(current_ - 1); }
    void ShowNotes();
    // Asks what to do with unsaved changes before `doing` ("Exit"): true when
    // the work may go on (saved, or not to be saved), false when cancelled.
    bool MayLoseChanges(const QString& doing);

signals:
    // The lesson, the step on show, the file or the unsaved mark changed.
    void Changed();
    // Another lesson took this one's place: a new one, or one opened.
    void Begun();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(int step);
    void SetLesson(lesson::Lesson lesson, const QString& file);
    bool WriteTo(const QString& file);
    void Remember(const QString& file);
    void UpdateCaption();
    void UpdateEntries();
    void FillRecent();
    bool OnKey(QKeyCombination key, QObject* focus);
    QString AskTitle(const QString& caption, const QString& proposed);

    FunctionWindow& w_;
    lesson::Lesson lesson_;
    lesson::Lesson saved_;
    int current_ = -1;
    QString file_;
    // A lesson is in use from New Lesson, Open or Add Step on.
    bool inUse_ = false;
    // The window's caption without the lesson's part, as it last set it.
    QString baseCaption_;
    bool settingCaption_ = false;
    // The user agreed to end the program with the changes unsaved.
    bool ending_ = false;
    ui::InputWatch* keys_ = nullptr;

    friend void AddFileEntries(FunctionWindow& w, ui::MenuEntry& file);
    friend void AddLessonMenu(FunctionWindow& w);
    friend bool MayEnd(FunctionWindow& w);
    ui::MenuEntry* save_ = nullptr;
    ui::MenuEntry* recent_ = nullptr;
    ui::MenuEntry* replace_ = nullptr;
    ui::MenuEntry* delete_ = nullptr;
    ui::MenuEntry* next_ = nullptr;
    ui::MenuEntry* previous_ = nullptr;
    ui::MenuEntry* notes_ = nullptr;
    std::vector<ui::MenuEntry*> recentEntries_;
};

// The room of a window, made when first asked for.
LessonRoom& RoomOf(FunctionWindow& w);
// The room when there is one.
const LessonRoom* FindRoom(const FunctionWindow& w);

// Adds to the File menu, behind a separator: "New Lesson", "Open Lesson..."
// (Ctrl+O), "Save Lesson" (Ctrl+S), "Save Lesson As..." (Ctrl+Shift+S) and
// "Recent Lessons" (the last ten, the missing ones greyed).
void AddFileEntries(FunctionWindow& w, ui::MenuEntry& file);
// Adds the "Lesson" menu: "Add Step", "Replace Step", "Delete Step", "Next
// Step" (Alt+Right), "Previous Step" (Alt+Left), "Step Notes...". In full
// screen Page Down and Page Up go to the next and previous step too, except
// in the plot area while the trace is on, where they go from key point to
// key point as before.
void AddLessonMenu(FunctionWindow& w);
// Whether the program may end: asks about unsaved changes first.
bool MayEnd(FunctionWindow& w);

// The note of the step on show, for the handout; empty when none.
QString NoteOnShow(const FunctionWindow& w);

// The session a step shows: the step's own, at the display size on show
// (the size is the room's, not the lesson's).
model::Session StepSession(const model::Session& step, const model::Session& onShow);

} // namespace classroom
