// The start-up baseline: the least a Qt Widgets program does to put a window on the
// screen, a plain window of Vantrel's client size. bench/startup.sh times it against
// Vantrel.
//
// With VANTREL_EXIT_AFTER_FIRST_PAINT set, the program ends with exit code 0 as soon as
// the window's first paint has been handled and has reached the window system, as
// Vantrel does, so that both are timed from process start to the first painted window.
// It ends without tearing down: Qt's teardown would otherwise load the whole font
// configuration just to release it, which this window never needed.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

// Ends the program once the watched window's first paint event has been delivered.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The filter sees the event before the window paints; the exit waits until
            // the paint and its flush are done, then until the server has the picture.
            QTimer::singleShot(0, qApp, [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(423, 212);

    ExitAfterFirstPaint exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("VANTREL_EXIT_AFTER_FIRST_PAINT"))
        window.installEventFilter(&exitAfterFirstPaint);

    window.show();
    return QApplication::exec();
}
