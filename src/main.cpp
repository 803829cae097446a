// Vantrel: the dew point of air from its relative humidity and temperature.

#include "Application.h"
#include "DecimalMark.h"
#include "DisplayCheck.h"
#include "FloatingPoint.h"
#include "FontConfigurationAhead.h"
#include "PlatformChoice.h"
#include "ProgramInfo.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "SessionEnd.h"

#include <cstdio>

int main(int argc, char** argv) {
    LoadFontConfigurationAhead();
    vantrel::InitFloatingPoint();
    vantrel::ReadRegionalDecimalMark();

    PreferX11UnlessNamed(argc, argv);
    Application application(argc, argv);
    SetApplicationTitle(QLatin1String(ProgramName));
    if (const QString problem = WhyTheDisplayCannotShowTheWindows(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, qUtf8Printable(problem));
        return 1;
    }
    EndWithTheSession();

    const std::unique_ptr<TLogoAppForm> windows = OpenProgramWindows();
    const int exitCode = Application::exec();
    windows->hide();
    return exitCode; // the windows go first, then the application object
}
