// The start-up baseline: the least a Qt Widgets program does to put a window on the
// screen, a plain window of Vantrel's client size. bench/startup.sh times it against
// Vantrel.
//
// With VANTREL_EXIT_AFTER_FIRST_PAINT set, the program ends (exit code 0) as soon as the
// window's first paint has been handled, as Vantrel does, so that both are timed from
// process start to the first painted window.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Quits once the watched window's first paint event has been delivered.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The paint itself runs first: the event filter sees the event before the
            // window does, and the quit is queued behind it.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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

    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("VANTREL_EXIT_AFTER_FIRST_PAINT"))
        window.installEventFilter(&quitAfterFirstPaint);

    window.show();
    return QApplication::exec();
}
