#pragma once

#include <QString>

// Two facts about the running program that its boxes read and the application object
// keeps: the title the boxes are captioned with, and whether the program has been told
// to end.

// The application title. It is the application's name, not its display name: on X11 Qt
// appends the display name to every window title that does not already end with it.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// True once a request to end the program has reached the application object: the handler
// running at that moment finishes without opening another modal box on the way out.
bool ProgramEnding();
void NoteProgramEnding();
// Forgets that request. The flag belongs to the process, not to the application object:
// whatever runs the program's windows again in the same process after its event loop
// has ended (the window tests do, for each test function) starts as not told to end.
void ForgetProgramEnding();
