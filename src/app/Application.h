#pragma once

#include <QApplication>

// The application object. Besides what QApplication does, it remembers that the program
// has been told to end, so that the handler running at that moment can finish without
// opening another modal box on the way out; it shows an error that escapes an event
// handler instead of ending; and it reads the decimal mark again when the settings
// change.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    // True once a request to end the program has reached the application. False when the
    // application object is a plain QApplication.
    static bool Terminated();

    // The application title: the caption of the program's message boxes.
    static QString Title();
    static void SetTitle(const QString& title);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    bool terminated_ = false;
};
