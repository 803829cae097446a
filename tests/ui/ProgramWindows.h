#pragma once

// The program's windows as start-up makes them, for the window tests: the decimal mark
// ".", the main window and, owned by it, the hidden About box; the main window shown and
// asked to become active (the test waits for that).

#include "About.h"
#include "DecimalMark.h"
#include "LogoMain.h"

#include <memory>

inline std::unique_ptr<TLogoAppForm> OpenProgramWindows() {
    vantrel::DecimalMark = '.';
    auto form = std::make_unique<TLogoAppForm>();
    AboutBox = new TAboutBox(form.get());
    form->show();
    form->activateWindow();
    return form;
}

inline void CloseProgramWindows(std::unique_ptr<TLogoAppForm>& form) {
    form.reset();
    AboutBox = nullptr;
}
