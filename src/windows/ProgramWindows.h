#pragma once

#include "windows/LogoMain.h"

#include <memory>

// The program's windows as start-up makes them: the main window and, owned by it, the
// hidden About box. The main window is shown and asked to become active; the window
// system answers that later.
std::unique_ptr<TLogoAppForm> OpenProgramWindows();
