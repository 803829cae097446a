#pragma once

// The window lives in a program of its own, beside this one: the command line then never
// loads the toolkit, and the window is the same however it is started.

#include <string>

namespace vantrel::cli {

// The window program's path: WindowProgramFromHere (a path relative to the folder of
// this program's own file, fixed when it is built) from where this program lies, links
// resolved. Empty when this program's own file cannot be found.
std::string WindowProgramPath();

// Replaces this process by the window program, with the same arguments (the program's
// name among them). Returns only when that fails, with errno set.
void HandOverToTheWindow(char** argv);

} // namespace vantrel::cli
