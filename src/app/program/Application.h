#pragma once

#include <QApplication>

// The application object. Besides what QApplication does, it notes that the program has
// been told to end; it shows an error that escapes an event handler instead of ending;
// and it reads the decimal mark again when the settings change.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};
