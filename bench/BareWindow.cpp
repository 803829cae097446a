// The start-up baseline: the least a Qt Widgets program does to put a window on the
// screen, a plain window of Vantrel's client size. bench/startup.sh times it against
// Vantrel.
//
//   bare_window [--text]
//
// With --text the window shows one line of text in the default font, which is the least
// a program with any text pays: fontconfig's set-up and one font. The start-up report
// shows this second baseline beside the first, so that what Qt and fontconfig cost can
// be told apart from what Vantrel itself adds.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(423, 212);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        new QLabel(QStringLiteral("Point de rosée"), &window);

    window.show();
    return QApplication::exec();
}
