// Fuzz target for the lesson reader: any bytes given as a lesson file must
// either read as a whole lesson or give a message naming where it is wrong,
// and a lesson that reads must write out and read back as the same lesson.
#include "lesson/Lesson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const lesson::LessonReading reading = lesson::ReadLesson(bytes);
    if (!reading.lesson) {
        if (reading.problem.isEmpty()) {
            std::fprintf(stderr, "property violated: a refused lesson without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (reading.lesson->steps.size() > static_cast<std::size_t>(lesson::kMostSteps)) {
        std::fprintf(stderr, "property violated: more steps than allowed\n");
        std::abort();
    }
    const lesson::LessonReading again = lesson::ReadLesson(lesson::WriteLesson(*reading.lesson));
    if (!again.lesson || !(*again.lesson == *reading.lesson)) {
        std::fprintf(stderr, "property violated: written lesson reads back otherwise: %s\n",
                     again.Message().toUtf8().constData());
        std::abort();
    }
    return 0;
}
