/*
 * Keeps the ending flag in one variable for the process and leaves the title to QCoreApplication,
 * so no second copy can drift.
 */
#include "app/program/ProgramState.h"

#include <QCoreApplication>

namespace {
bool ending = false;
}

QString ApplicationTitle() {
    return QCoreApplication::applicationName();
}

void SetApplicationTitle(const QString& title) {
    QCoreApplication::setApplicationName(title);
}

bool ProgramEnding() {
    return ending;
}

void NoteProgramEnding() {
    ending = true;
}

void ForgetProgramEnding() {
    ending = false;
}
