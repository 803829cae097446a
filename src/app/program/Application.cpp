#include "app/program/Application.h"

#include "app/boxes/ErrorBox.h"
#include "app/program/ProgramState.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"

#include <QEvent>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

// Exceptions must not unwind through Qt's event delivery; this is where they stop. The
// event loop goes on.
bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        vantrel::InitFloatingPoint();
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        vantrel::InitFloatingPoint();
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}

bool Application::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Quit:
        // QCoreApplication::quit() sends this before it closes the windows, modal boxes
        // first (each as if cancelled), and ends every running event loop.
        NoteProgramEnding();
        break;
    case QEvent::LocaleChange:
        // The settings changed. The mark is resolved from the environment afresh by the
        // read itself; the texts already in the fields stay as they are.
        vantrel::ReadRegionalDecimalMark();
        break;
    default:
        break;
    }
    return QApplication::event(event);
}
