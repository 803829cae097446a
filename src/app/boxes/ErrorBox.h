#pragma once

#include <QString>

// Shows the text of an error that escaped an event handler: the application title as
// caption, a stop icon, one OK button, and writes it to standard error. Once the program
// has been told to end it shows nothing.
void ShowErrorBox(const QString& text);
