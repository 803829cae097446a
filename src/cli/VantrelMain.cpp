// vantrel: the dew point from the command line, or the window.
//
// This program never loads the toolkit. With no argument, or with Qt's options alone, it
// hands over to the window program beside it; otherwise it answers on its own.

#include "ProgramInfo.h"
#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/CommandLineTexts.h"
#include "cli/Csv.h"
#include "cli/Output.h"
#include "cli/Quoting.h"
#include "cli/WindowHandOff.h"
#include "core/Calculation.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vantrel::cli;

constexpr const char* Copyright = "Copyright (c) 2026 The Vantrel developers\n"
                                  "License: MIT <https://opensource.org/licenses/MIT>\n"
                                  "This is free software: you are free to change and "
                                  "redistribute it.\n"
                                  "There is NO WARRANTY, to the extent permitted by law.\n";

void Say(const std::string& text) {
    if (const int error = WriteAll(STDOUT_FILENO, text); error != 0)
        EndAfterFailedOutput(error);
}

// The mark of the forms that read or write numbers: the one given, or the numeric
// locale's. A locale that the environment names but that cannot be loaded is said once.
char DecimalMarkFor(const Request& request) {
    if (request.decimalMark)
        return *request.decimalMark;
    const vantrel::RegionalLocale locale = vantrel::FindRegionalLocale();
    if (!locale.loaded && locale.variable != nullptr)
        std::fprintf(stderr,
                     "vantrel: cannot load the locale %s named by %s: reading and writing "
                     "numbers with '%c'\n",
                     Quoted(locale.name).c_str(), locale.variable, locale.mark);
    return locale.mark;
}

int CalculateOne(const Request& request, char decimalMark) {
    const vantrel::Calculation calculation =
        vantrel::Calculate(request.humidity, request.temperature, decimalMark);
    for (std::size_t i = 0; i < calculation.failureCount; ++i) {
        const vantrel::InputField field = calculation.failures[i];
        const std::string& value =
            field == vantrel::InputField::Humidity ? request.humidity : request.temperature;
        std::fprintf(stderr, "vantrel: %s: %s\n", MessageOf(field), Quoted(value).c_str());
    }
    if (!calculation.Accepted())
        return 1;
    Say(calculation.dewPoint + "\n");
    return 0;
}

// Runs a form that reads a file, or standard input when none is named or "-" is.
template <typename Form> int ReadingTheInput(const Request& request, Form form) {
    if (request.input.empty() || request.input == "-")
        return form(
            BatchStreams{STDIN_FILENO, "standard input", "-", STDOUT_FILENO, STDERR_FILENO});
    const int input = open(request.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        std::fprintf(stderr, "vantrel: %s: %s\n", request.input.c_str(), std::strerror(errno));
        return 2;
    }
    const int status = form(BatchStreams{input, request.input.c_str(), request.input.c_str(),
                                         STDOUT_FILENO, STDERR_FILENO});
    close(input);
    return status;
}

int Batch(const Request& request, char decimalMark) {
    return ReadingTheInput(
        request, [&](const BatchStreams& streams) { return RunBatch(streams, decimalMark); });
}

int Csv(const Request& request, char decimalMark) {
    return ReadingTheInput(request, [&](const BatchStreams& streams) {
        return RunCsv(streams, request.csv, decimalMark);
    });
}

int Window(char** argv) {
    HandOverToTheWindow(argv);
    std::fprintf(stderr, "vantrel: cannot start the window program %s: %s\n",
                 WindowProgramPath().c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const Request request = ReadArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (request.mode == Mode::Window)
        return Window(argv);
    vantrel::InitFloatingPoint();
    switch (request.mode) {
    case Mode::Calculate:
        return CalculateOne(request, DecimalMarkFor(request));
    case Mode::Batch:
        return Batch(request, DecimalMarkFor(request));
    case Mode::Csv:
        return Csv(request, DecimalMarkFor(request));
    case Mode::Help:
        Say(std::string(Usage) + Help);
        return 0;
    case Mode::Version:
        Say(std::string("vantrel (") + ProgramName + ") " + ProgramVersion + "\n" + Copyright);
        return 0;
    case Mode::Misused:
    case Mode::Window:
        break;
    }
    std::fprintf(stderr, "vantrel: %s\n%sTry 'vantrel --help' for more information.\n",
                 request.problem.c_str(), Usage);
    return 2;
}
