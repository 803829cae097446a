#pragma once

// Where each window test runs.
//
// A window test program runs its functions on three platforms: offscreen (one 800 x 800
// screen), two-monitors (offscreen, 800 x 800 beside 1280 x 1024) and xcb (a private
// Xvfb). A test function runs on offscreen and xcb unless its class names its platforms,
// with the reason, in a class info entry under the function's name:
//
//     Q_CLASSINFO("menuLetters", "xcb: menus are opened on a real X server")
//
// The build asks each program for these entries (`-platforms`) and registers every test
// function with CTest on its platforms only, each function alone in a process and, in
// another test, all of them in one process in their declared order (no function may
// depend on what an earlier one left behind). Run by hand on another platform, the
// function is skipped with its reason. Under CTest the platform a test was registered for
// is in VANTREL_TEST_PLATFORM, and a process that finds itself elsewhere (a configuration
// that was not honoured) fails instead of skipping.

#include <QGuiApplication>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <cstdio>
#include <cstring>

namespace windowtests {

inline const QStringList DefaultPlatforms = {QStringLiteral("offscreen"), QStringLiteral("xcb")};

// The platform this process runs on, by the names above.
inline QString PlatformHere() {
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("offscreen"))
        return QGuiApplication::screens().size() > 1 ? QStringLiteral("two-monitors")
                                                     : QStringLiteral("offscreen");
    return name;
}

// The class info entry of a test function: "platform ...: reason"; empty when it has none.
inline QString PlatformEntry(const QMetaObject& test, const char* function) {
    const int index = test.indexOfClassInfo(function);
    return index < 0 ? QString() : QString::fromUtf8(test.classInfo(index).value());
}

inline QStringList PlatformsOf(const QMetaObject& test, const char* function) {
    const QString entry = PlatformEntry(test, function);
    if (entry.isEmpty())
        return DefaultPlatforms;
    return entry.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline QString WhereItRuns(const QMetaObject& test, const char* function) {
    const QString entry = PlatformEntry(test, function);
    return entry.isEmpty() ? QStringLiteral("runs on offscreen and xcb") : entry;
}

// `-platforms`: one line per class info entry, "function platform ...".
inline bool PlatformsAsked(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], "-platforms") == 0;
}

inline int ListPlatforms(const QMetaObject& test) {
    for (int index = test.classInfoOffset(); index < test.classInfoCount(); ++index) {
        const char* function = test.classInfo(index).name();
        std::printf("%s %s\n", function, qPrintable(PlatformsOf(test, function).join(' ')));
    }
    return 0;
}

} // namespace windowtests

// For a test class's init(). Under CTest (VANTREL_TEST_PLATFORM set) a test that cannot
// run as registered fails: the process is not on the platform it was registered for (a
// configuration that was not honoured), or the function does not run there. Run by hand
// on a platform it does not run on, the function is skipped with its reason.
#define SKIP_WHERE_THE_TEST_DOES_NOT_RUN()                                                         \
    do {                                                                                           \
        const QString here = windowtests::PlatformHere();                                          \
        const QString registered = qEnvironmentVariable("VANTREL_TEST_PLATFORM");                  \
        const char* function = QTest::currentTestFunction();                                       \
        const bool runsHere = windowtests::PlatformsOf(*metaObject(), function).contains(here);    \
        if (!registered.isEmpty() && registered != here)                                           \
            QFAIL(qPrintable(                                                                      \
                QStringLiteral("registered for %1, but running on %2").arg(registered, here)));    \
        if (!registered.isEmpty() && !runsHere)                                                    \
            QFAIL(qPrintable(                                                                      \
                QStringLiteral("registered for %1, where it does not run (%2)")                    \
                    .arg(registered, windowtests::WhereItRuns(*metaObject(), function))));         \
        if (!runsHere)                                                                             \
            QSKIP(qPrintable(windowtests::WhereItRuns(*metaObject(), function)));                  \
    } while (false)
