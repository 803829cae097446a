/*
 * Swaps in a Qt message handler for as long as a PlatformStartReport lives: messages whose
 * category starts with "qt.qpa." are held in a list, and the rest go to the handler that was there
 * before. A fatal message ends the process with one line drawn from that list; otherwise the
 * destructor puts the earlier handler back and replays the list in order. The handler is a plain
 * function, so this state sits in file-level variables, and two reports must not live at once.
 */
#include "app/platform/PlatformStart.h"

#include "app/platform/PlatformChoice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The message context holds bare pointers that need not outlast the handler's call, so the strings
// are copied.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

const char* program = "";
QtMessageHandler earlier = nullptr;
QList<HeldMessage>* held = nullptr;

bool IsThePlatforms(const char* category) {
    return category != nullptr && std::strncmp(category, "qt.qpa.", 7) == 0;
}

// The platform's own words first; the plugin loader's ("Could not find the Qt platform
// plugin ...") when it has none.
QByteArray FirstReason() {
    for (const bool fromThePlatform : {true, false})
        for (const HeldMessage& message : *held)
            if ((message.category != "qt.qpa.plugin") == fromThePlatform)
                return message.text.toLocal8Bit();
    return QByteArrayLiteral("no window-system platform could be started");
}

void HoldOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", program,
                     FirstReason().constData());
        // Returning from a fatal message would let Qt abort; _Exit also skips destructors, so
        // nothing is replayed.
        std::_Exit(1);
    }
    if (!IsThePlatforms(context.category)) {
        earlier(type, context, text);
        return;
    }
    held->append({type, context.category, context.file, context.function, context.line, text});
}

} // namespace

QByteArray WhyNoDisplayIsNamed(int argc, char** argv) {
    if (PlatformNamed(argc, argv) || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QByteArrayLiteral("no display to open the window on: neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set");
}

PlatformStartReport::PlatformStartReport(const char* programName) {
    program = programName;
    held = new QList<HeldMessage>;
    earlier = qInstallMessageHandler(HoldOrReport);
}

PlatformStartReport::~PlatformStartReport() {
    // Restored before the replay, so a message logged meanwhile cannot be appended to the list
    // being walked.
    qInstallMessageHandler(earlier);
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        earlier(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}
