// The start-up baselines: the least a Qt Widgets program does to put a window on the
// screen. bench/startup.sh times them against Vantrel.
//
//   bare_window [--text | --menu]
//
// With no option: a plain window of Vantrel's client size. With --text the window also
// shows one line of text in the default font, which is the least a program with any text
// pays: fontconfig's set-up and one font. With --menu it is a main window with Vantrel's
// frame: a menu bar with Edit (Cut, Copy, Paste and their shortcuts) and Help (About...),
// and one label filling the client area below it.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstring>

namespace {

bool Asked(int argc, char** argv, const char* option) {
    return argc > 1 && std::strcmp(argv[1], option) == 0;
}

void AddMenus(QMenuBar* bar) {
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Cu&t"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About..."));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    if (Asked(argc, argv, "--menu")) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Bare"));
        AddMenus(window.menuBar());
        auto* label = new QLabel(QStringLiteral("Point de rosée"));
        label->setFixedSize(423, 212);
        window.setCentralWidget(label);
        window.show();
        return QApplication::exec();
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(423, 212);
    if (Asked(argc, argv, "--text"))
        new QLabel(QStringLiteral("Point de rosée"), &window);
    window.show();
    return QApplication::exec();
}
