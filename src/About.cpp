/*
 * Builds the About dialog; its constructor leaves the global pointer unset.
 */
#include "About.h"

TAboutBox* AboutBox = nullptr;

// CustomizeWindowHint turns off Qt's default title-bar hints, so each wanted one is listed.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Vantrel"));
}
