#pragma once

// What the tests of the program's windows share: the windows made as start-up makes
// them, afresh for each test function, and a user's keys and clicks on them.

#include "app/program/ProgramState.h"
#include "core/DecimalMark.h"
#include "core/InputChecks.h"
#include "windows/BitButton.h"
#include "windows/EntryField.h"
#include "windows/LogoMain.h"
#include "windows/ProgramWindows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace windowtests {

class ProgramWindowsFixture : public QObject {
protected:
    // For init(): the program as it starts, whatever an earlier test function in the
    // same process did to it (told it to end, changed its decimal mark or its title).
    void OpenWindows() {
        ForgetProgramEnding();
        vantrel::InputsValid = false;
        vantrel::DecimalMark = '.';
        SetApplicationTitle(QStringLiteral("Vantrel"));
        form_ = OpenProgramWindows();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // For cleanup(): whatever is still open goes with the windows.
    void CloseWindows() {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form_.reset();
        vantrel::DecimalMark = '.';
    }

    QWindow* Window() const { return form_->windowHandle(); }

    QPoint InWindow(const QWidget* control, QPoint local) const {
        return control->mapTo(form_.get(), local);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(Window(), key, modifiers);
    }

    void Type(const QString& text) const {
        for (const QChar c : text)
            QTest::keyClick(Window(), c.toLatin1());
    }

    // A click on a control, at its centre unless a point of its own is given.
    void Click(QWidget* control, QPoint local = QPoint(-1, -1),
               Qt::MouseButton button = Qt::LeftButton) const {
        if (local == QPoint(-1, -1))
            local = control->rect().center();
        QTest::mouseClick(Window(), button, Qt::NoModifier, InWindow(control, local));
    }

    // Puts the focus on a control the way a user would, from the humidity field where
    // the program starts it: Tab to the temperature field, Tab, Tab to the button, a
    // click into the result field.
    void PlaceFocus(QWidget* control) const {
        QCOMPARE(QApplication::focusWidget(), form_->Edit2);
        if (control == form_->Edit4) {
            Key(Qt::Key_Tab);
        } else if (control == form_->BitBtn1) {
            Key(Qt::Key_Tab);
            Key(Qt::Key_Tab);
        } else if (control == form_->Edit3) {
            Click(form_->Edit3);
        }
        QCOMPARE(QApplication::focusWidget(), control);
    }

    std::unique_ptr<TLogoAppForm> form_;
};

} // namespace windowtests
