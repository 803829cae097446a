#include "Application.h"

#include "DecimalMark.h"
#include "ErrorBox.h"
#include "FloatingPoint.h"

#include <QEvent>
#include <clocale>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::Terminated() {
    const auto* application = qobject_cast<const Application*>(QCoreApplication::instance());
    return application != nullptr && application->terminated_;
}

// The title is the application's name, not its display name: on X11 Qt appends the
// display name to every window title that does not already end with it.
QString Application::Title() {
    return QCoreApplication::applicationName();
}

void Application::SetTitle(const QString& title) {
    QCoreApplication::setApplicationName(title);
}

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
        terminated_ = true;
        break;
    case QEvent::LocaleChange:
        // The settings changed: the user's locale is resolved afresh. The texts already
        // in the fields stay as they are.
        std::setlocale(LC_ALL, "");
        vantrel::ReadRegionalDecimalMark();
        break;
    default:
        break;
    }
    return QApplication::event(event);
}
