// Vantrel: the dew point of air from its relative humidity and temperature.

#include "About.h"
#include "Application.h"
#include "DecimalMark.h"
#include "FloatingPoint.h"
#include "LogoMain.h"
#include "OutsideClose.h"
#include "SessionEnd.h"

int main(int argc, char** argv) {
    vantrel::InitFloatingPoint();
    vantrel::ReadRegionalDecimalMark();

    Application application(argc, argv);
    Application::SetTitle(QStringLiteral("Vantrel"));
    EndWithTheSession();

    // The main window first, so that it is the application's main window; both hidden.
    auto* logoAppForm = new TLogoAppForm;
    LogoAppForm = logoAppForm;
    auto* aboutBox = new TAboutBox(logoAppForm);
    AboutBox = aboutBox;
    EndOnOutsideCloseWhileBlocked(logoAppForm);

    // Linux launchers pass no show command: the window opens in its normal state.
    logoAppForm->show();
    logoAppForm->activateWindow();
    const int exitCode = Application::exec();

    logoAppForm->hide();
    AboutBox = nullptr;
    LogoAppForm = nullptr;
    delete logoAppForm; // and the About box with it
    return exitCode;
}
