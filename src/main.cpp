// Vantrel: the dew point of air from its relative humidity and temperature.

#include "Application.h"
#include "DecimalMark.h"
#include "FloatingPoint.h"
#include "ProgramInfo.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "SessionEnd.h"

int main(int argc, char** argv) {
    vantrel::InitFloatingPoint();
    vantrel::ReadRegionalDecimalMark();

    Application application(argc, argv);
    SetApplicationTitle(QLatin1String(ProgramName));
    EndWithTheSession();

    const std::unique_ptr<TLogoAppForm> windows = OpenProgramWindows();
    const int exitCode = Application::exec();
    windows->hide();
    return exitCode; // the windows go first, then the application object
}
