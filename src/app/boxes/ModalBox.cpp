/*
 * Gives boxes their common window hints and turns a rejection into the cancelled result 2, where
 * QDialog's own would give 0.
 */
#include "app/boxes/ModalBox.h"

#include "app/boxes/ModalResult.h"

#include <QIcon>

ModalBox::ModalBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      activation_(*this) {
    setWindowIcon(QIcon());
}

void ModalBox::reject() {
    done(ModalResultCancel);
}
