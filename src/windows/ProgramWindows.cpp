#include "windows/ProgramWindows.h"

#include "app/platform/OutsideClose.h"

std::unique_ptr<TLogoAppForm> OpenProgramWindows() {
    auto mainWindow = std::make_unique<TLogoAppForm>();
    EndOnOutsideCloseWhileBlocked(mainWindow.get());
    // Linux launchers pass no show command: the window opens in its normal state.
    mainWindow->show();
    mainWindow->activateWindow();
    return mainWindow;
}
