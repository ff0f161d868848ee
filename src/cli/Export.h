#pragma once

#include "cli/CommandLine.h"

#include <QString>

namespace cli {

// The topic key of a function or example by its caption in the Function
// or the Examples menu (any case); empty when there is none.
QString TopicOfCaption(const QString& caption);

// The zoom factor after so many steps in and then so many out from 1.
double ZoomAfter(int zoomIns, int zoomOuts);

// For a run that only writes a file: the toolkit's own warnings (a desktop
// setting it misses, and the like) are not the user's business and would
// blur the one line a fault is given. Call before the application is made.
void QuietToolkitWarnings();

// Makes the picture or the handout the request asks for in a window that is
// never shown: a session of the topic with the values typed over its
// defaults and the zoom asked for, shown as a user would make it, and the
// file written. Needs the
// application object. Returns the exit status: 0 when the file was written;
// after a fault, kFaultStatus with the fault named on standard error and no
// file written.
int RunExport(const Request& request);

// Writes one picture (or with --handout one handout) per step of the
// request's lesson into its folder, named by the step's number and title
// ("03-Amplitude.png"), each step shown as going to it in the window shows
// it. The same exit statuses as RunExport; a lesson that does not read, a
// folder that is not one, or a file that cannot be written is told and ends
// the run.
int RunLessonExport(const Request& request);

// For a run that opens the lesson given: 0 when it reads, else kFaultStatus
// with the fault named on standard error, before any display is opened.
int CheckLessonArgument(const Request& request);

// The name of a step's file: its number, as wide as the last step's (two
// digits at least), and its title made safe for a file name.
QString StepFileName(int step, int steps, const QString& title, const QString& extension);

} // namespace cli
