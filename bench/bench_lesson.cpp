// Lessons: a file of 100 steps opened and its first step shown, going to a
// step beside a replot of the same set-up, and the lesson saved.
#include "BenchWindows.h"
#include "Benchmarks.h"

#include "app/FunctionWindow.h"
#include "app/PanelView.h"
#include "app/Topics.h"
#include "classroom/LessonRoom.h"
#include "files/Target.h"
#include "functions/PlotProcedure.h"
#include "lesson/Lesson.h"
#include "panel/CoefficientPanel.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace bench {

namespace {

constexpr int kSteps = 100;

// A lesson of every catalogue function in turn, each with its default
// set-up as choosing it gives and a title and a note.
lesson::Lesson MakeLesson(FunctionWindow& w)
{
    std::vector<model::Session> sessions;
    for (const TopicEntry& topic : AllTopics())
        if (topic.kind == TopicKind::Function && topic.caption && w.ChooseTopic(topic.Key()))
            sessions.push_back(w.CurrentSession());
    lesson::Lesson lesson;
    for (int i = 0; i < kSteps; ++i) {
        model::Session session = sessions[static_cast<std::size_t>(i) % sessions.size()];
        session.zoom = model::kZooms[static_cast<std::size_t>(i) % model::kZooms.size()];
        lesson.steps.push_back({QStringLiteral("Step %1 of the lesson").arg(i + 1),
                                QStringLiteral("Ask the class what changes.\nThen show it."), session});
    }
    return lesson;
}

struct LessonFixture {
    QTemporaryDir folder;
    QString file;
    FunctionWindow w;
    bool ready = false;

    explicit LessonFixture(benchmark::State& state)
    {
        if (!ShowAndWaitForFirstFrame(w)) {
            state.SkipWithError("the window was never painted");
            return;
        }
        file = QDir(folder.path()).filePath(QStringLiteral("class.quillmark"));
        if (files::WriteWholeFile(file, lesson::WriteLesson(MakeLesson(w)))) {
            state.SkipWithError("the lesson could not be written");
            return;
        }
        QString fault;
        ready = classroom::RoomOf(w).Open(file, &fault);
        if (!ready)
            state.SkipWithError(qPrintable(fault));
        DeliverRepaints();
    }
};

void BM_LessonOpen(benchmark::State& state)
{
    LessonFixture f(state);
    if (!f.ready)
        return;
    classroom::LessonRoom& room = classroom::RoomOf(f.w);
    for (auto _ : state) {
        // Read, checked, and its first step shown on the screen.
        QString fault;
        if (!room.Open(f.file, &fault)) {
            state.SkipWithError(qPrintable(fault));
            return;
        }
        DeliverRepaints();
    }
}

// Steps 1 and 2 in turn (a sine at zoom 0.25, a cosine at 0.5), and the
// same two set-ups shown by a replot alone, for the comparison.
void BM_LessonGoToStep(benchmark::State& state)
{
    LessonFixture f(state);
    if (!f.ready)
        return;
    classroom::LessonRoom& room = classroom::RoomOf(f.w);
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        room.GoTo(step);
        DeliverRepaints();
    }
}

void BM_LessonStepReplot(benchmark::State& state)
{
    LessonFixture f(state);
    if (!f.ready)
        return;
    classroom::LessonRoom& room = classroom::RoomOf(f.w);
    room.GoTo(0);
    DeliverRepaints();
    for (auto _ : state) {
        OnReplotPress(f.w.panel);
        OnReplotRelease(f.w);
        DeliverRepaints();
    }
}

// What a user does by hand for the same: the step's topic chosen through
// its menu, which plots it, and Replot pressed.
void BM_LessonStepByHand(benchmark::State& state)
{
    LessonFixture f(state);
    if (!f.ready)
        return;
    const lesson::Lesson& lesson = classroom::RoomOf(f.w).Lesson();
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        f.w.ChooseTopic(lesson.steps[static_cast<std::size_t>(step)].session.topic);
        OnReplotPress(f.w.panel);
        OnReplotRelease(f.w);
        DeliverRepaints();
    }
}

void BM_LessonSave(benchmark::State& state)
{
    LessonFixture f(state);
    if (!f.ready)
        return;
    const lesson::Lesson& lesson = classroom::RoomOf(f.w).Lesson();
    for (auto _ : state)
        if (files::WriteWholeFile(f.file, lesson::WriteLesson(lesson))) {
            state.SkipWithError("the lesson could not be written");
            return;
        }
}

} // namespace

void RegisterLessonBenchmarks()
{
    benchmark::RegisterBenchmark(LessonBenchName("Open").c_str(), BM_LessonOpen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(LessonBenchName("GoToStep").c_str(), BM_LessonGoToStep)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(LessonBenchName("StepReplot").c_str(), BM_LessonStepReplot)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(LessonBenchName("StepByHand").c_str(), BM_LessonStepByHand)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(LessonBenchName("Save").c_str(), BM_LessonSave)->Unit(benchmark::kMillisecond);
}

std::string LessonBenchName(const char* what) { return std::string("Lesson/") + what; }

} // namespace bench
