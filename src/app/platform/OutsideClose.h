#pragma once

class QWidget;

// A close request from outside the program (the window manager's close box or the
// taskbar's Close) for the main window while a modal box is open: Qt drops it, since the
// box blocks the main window. Here it tells the application to end instead, which closes
// the box as cancelled, lets the handler that opened it finish, and then closes the
// windows. On platforms other than X11 nothing changes.
void EndOnOutsideCloseWhileBlocked(QWidget* mainWindow);
