// Vantrel: the dew point of air from its relative humidity and temperature.

#include "ProgramInfo.h"
#include "app/platform/DisplayCheck.h"
#include "app/platform/FontConfigurationAhead.h"
#include "app/platform/PlatformChoice.h"
#include "app/platform/PlatformStart.h"
#include "app/program/Application.h"
#include "app/program/ProgramState.h"
#include "app/program/SessionEnd.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"
#include "windows/ProgramWindows.h"

#include <cstdio>
#include <optional>

namespace {
// The name users type, as messages on standard error begin.
constexpr char CommandName[] = "vantrel";
} // namespace

int main(int argc, char** argv) {
    LoadFontConfigurationAhead();
    vantrel::InitFloatingPoint();
    vantrel::ReadRegionalDecimalMark();

    PreferX11UnlessNamed(argc, argv);
    if (const QByteArray why = WhyNoDisplayIsNamed(argc, argv); !why.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", CommandName, why.constData());
        return 1;
    }
    std::optional<PlatformStartReport> platformStart(std::in_place, CommandName);
    Application application(argc, argv);
    platformStart.reset();
    SetApplicationTitle(QLatin1String(ProgramName));
    if (const QString problem = WhyTheDisplayCannotShowTheWindows(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", CommandName, qUtf8Printable(problem));
        return 1;
    }
    EndWithTheSession();

    const std::unique_ptr<TLogoAppForm> windows = OpenProgramWindows();
    const int exitCode = Application::exec();
    windows->hide();
    return exitCode; // the windows go first, then the application object
}
