#include "Application.h"

#include <QEvent>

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

bool Application::event(QEvent* event) {
    // QCoreApplication::quit() sends this before it closes the windows, modal boxes
    // first (each as if cancelled), and ends every running event loop.
    if (event->type() == QEvent::Quit)
        terminated_ = true;
    return QApplication::event(event);
}
