// The About box: its design, its keys and results, where it opens, and what it leaves
// behind in the main window.

#include "ModalBoxes.h"
#include "ProgramWindowsFixture.h"
#include "TestPlatforms.h"
#include "WindowSystem.h"
#include "app/boxes/ModalResult.h"
#include "app/program/Application.h"
#include "windows/About.h"
#include "windows/BitButton.h"
#include "windows/EntryField.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

using windowtests::BoxAnswerer;
using windowtests::WhenBoxOpens;
using windowtests::WindowFrame;

// Drives the About box the way a user does and checks its look, its answers to keys and clicks,
// where it appears and what it leaves untouched in the main window. Each test function gets fresh
// windows from init() and loses them in cleanup(), so positions and focus that the box remembers
// last only within one function. Most functions hand Open() an action, which acts on the box while
// it is up and has to close it. Values seen inside the action are kept in locals and compared
// afterwards. Quitting with the box open needs a running event loop and so goes round Open().
class AboutBoxTest : public windowtests::ProgramWindowsFixture {
    Q_OBJECT
    Q_CLASSINFO("followsTheMainWindowToItsMonitor", "two-monitors: needs a second monitor")

private slots:
    void init();
    void cleanup();
    void design();
    void keysAndResults_data();
    void keysAndResults();
    void enterWithShiftCtrlOrAltLeavesItOpen();
    void firstShowingCentredThenWhereItWas();
    void followsTheMainWindowToItsMonitor();
    void focusComesBackWithoutACheck();
    void mainWindowBlockedWhileOpen();
    void quitWhileOpen();

private:
    int Open(std::function<void(TAboutBox&)> action);
};

// The skip comes first, so a function that does not run here opens no windows. CloseWindows()
// copes with that too: resetting an empty form_ does nothing.
void AboutBoxTest::init() {
    SKIP_WHERE_THE_TEST_DOES_NOT_RUN();
    OpenWindows();
}

void AboutBoxTest::cleanup() {
    CloseWindows();
}

// Opens the box from the Help menu's action, runs the action on it once it is open and
// active, and returns its result. A box that never opened fails the test: the action and
// whatever it was to check did not happen.
int AboutBoxTest::Open(std::function<void(TAboutBox&)> action) {
    // Stays -1 if the box never reports that it finished, so a missing answer is not mistaken for
    // a real result.
    int result = -1;
    QMetaObject::Connection finished =
        connect(form_->AboutBox, &QDialog::finished, this, [&](int r) { result = r; });
    const WhenBoxOpens<TAboutBox> whenOpen(std::move(action));
    // The box is modal: this call returns only after it has closed. That is why the result can be
    // read straight afterwards, and why actions may capture the caller's locals by reference.
    form_->HelpAbout1->trigger();
    disconnect(finished);
    // qFail records the failure but does not leave the function, so the caller still gets a result
    // and carries on.
    if (whenOpen.acted != 1)
        QTest::qFail("the About box never opened", __FILE__, __LINE__);
    return result;
}

void AboutBoxTest::design() {
    TAboutBox& box = *form_->AboutBox;
    QVERIFY(box.isHidden());
    QCOMPARE(box.windowTitle(), QStringLiteral("About Vantrel"));
    QCOMPARE(box.size(), QSize(298, 185));
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                   Qt::WindowContextHelpButtonHint)));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(box.palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(box.font().pixelSize(), 11);
    // value(0) gives an empty string when the list has no families, so the comparison fails
    // cleanly instead of reading past the end.
    QCOMPARE(box.font().families().value(0), QStringLiteral("MS Sans Serif"));

    QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 281, 137));
    QCOMPARE(box.Panel1->frameShadow(), QFrame::Sunken);
    QCOMPARE(box.Panel1->lineWidth(), 1);
    QCOMPARE(box.ProgramIcon->parentWidget(), box.Panel1);
    QCOMPARE(box.ProgramIcon->geometry(), QRect(8, 8, 105, 57));
    QCOMPARE(box.OKButton->geometry(), QRect(118, 154, 65, 26));
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box.OKButton->isDefault());

    // Positions are relative to Panel1, the labels' parent: with the panel at (8, 8), ProductName
    // at (120, 16) lies at (128, 24) in the box.
    const struct {
        QLabel* label;
        QPoint topLeft;
        QString text;
    } labels[] = {
        {box.ProductName, {120, 16}, QStringLiteral("Vantrel")},
        {box.Version, {120, 40}, QStringLiteral("Version 1.0")},
        {box.Copyright, {8, 80}, QStringLiteral("Copyright \u00a9 2026 The Vantrel developers")},
        {box.Comments, {8, 104}, QStringLiteral("For use with windows 9.x / 2000")},
    };
    for (const auto& expected : labels) {
        QCOMPARE(expected.label->parentWidget(), box.Panel1);
        QCOMPARE(expected.label->text(), expected.text);
        QCOMPARE(expected.label->pos(), expected.topLeft);
        QVERIFY(expected.label->autoFillBackground());
    }
    // Sized to their text in the font the box actually gets, as it shows.
    box.show();
    // show() opens the box without waiting for an answer, unlike the menu action, so the checks
    // can go on in this function.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QFontMetrics metrics(box.font());
    for (QLabel* label : {box.ProductName, box.Version, box.Copyright})
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
    // Comments wraps at 153 pixels and grows downward.
    QCOMPARE(box.Comments->width(), 153);
    QVERIFY(box.Comments->wordWrap());
    // Measured with a height of 0 to start from: the text wraps at 153 pixels and the rectangle
    // grows by as many lines as it needs.
    QCOMPARE(
        box.Comments->height(),
        metrics.boundingRect(QRect(0, 0, 153, 0), Qt::TextWordWrap, box.Comments->text()).height());
}

void AboutBoxTest::keysAndResults_data() {
    // The text picks the branch in keysAndResults() and must match it exactly: a value that no
    // branch knows ends up as the Right arrow key.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << "Return" << int(ModalResultOk);
    QTest::newRow("keypad Enter") << "Enter" << int(ModalResultOk);
    QTest::newRow("Space on OK") << "Space" << int(ModalResultOk);
    QTest::newRow("click on OK") << "click" << int(ModalResultOk);
    QTest::newRow("close box") << "close" << int(ModalResultCancel);
    QTest::newRow("Esc does nothing, then Enter") << "Escape" << int(ModalResultOk);
    QTest::newRow("Tab stays on OK, then Space") << "Tab" << int(ModalResultOk);
    QTest::newRow("arrow to the panel, Enter still OK") << "Right" << int(ModalResultOk);
}

void AboutBoxTest::keysAndResults() {
    QFETCH(QString, how);
    int stillOpen = 0;
    QWidget* focusAfterKey = nullptr;
    const int result = Open([&](TAboutBox& box) {
        QWindow* window = box.windowHandle();
        // A failed check in here leaves only the lambda; the test function itself goes on after
        // Open().
        QCOMPARE(QApplication::focusWidget(), box.OKButton);
        if (how == "Return") {
            QTest::keyClick(window, Qt::Key_Return);
        } else if (how == "Enter") {
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (how == "Space") {
            QTest::keyClick(window, Qt::Key_Space);
        } else if (how == "click") {
            // geometry() is in the coordinates of the button's parent, so this point is right only
            // while the button sits directly in the box.
            QTest::mouseClick(window, Qt::LeftButton, {}, box.OKButton->geometry().center());
        } else if (how == "close") {
            window->close();
        } else {
            const Qt::Key key = how == "Escape" ? Qt::Key_Escape
                                : how == "Tab"  ? Qt::Key_Tab
                                                : Qt::Key_Right;
            QTest::keyClick(window, key);
            // Read before the second key, which closes the box; afterwards there would be nothing
            // left to tell whether the first key had closed it.
            stillOpen = box.isVisible();
            focusAfterKey = QApplication::focusWidget();
            // After Tab the box is closed with Space, which presses the button only if the focus
            // is still on it. Return would also work from the panel and prove less.
            QTest::keyClick(window, how == "Tab" ? Qt::Key_Space : Qt::Key_Return);
        }
    });
    QTEST(result, "result");
    if (how == "Escape" || how == "Tab")
        QCOMPARE(focusAfterKey, static_cast<QWidget*>(form_->AboutBox->OKButton));
    if (how == "Right")
        QCOMPARE(focusAfterKey, static_cast<QWidget*>(form_->AboutBox->Panel1));
    if (how == "Escape" || how == "Tab" || how == "Right")
        QVERIFY(stillOpen);
    QVERIFY(form_->AboutBox->isHidden());
    QVERIFY(!QPointer<TAboutBox>(form_->AboutBox).isNull()); // hidden, not destroyed
}

// Enter means OK only on its own: with Shift, Ctrl or Alt held it does nothing, on the
// button and on the panel alike.
void AboutBoxTest::enterWithShiftCtrlOrAltLeavesItOpen() {
    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier},
        {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
    };
    // Collects every failure rather than stopping at the first. Once a key has closed the box it
    // stays hidden, so the combinations after it are listed as well: the first entry names the
    // culprit.
    QStringList closedBy;
    const int result = Open([&](TAboutBox& box) {
        QWindow* window = box.windowHandle();
        for (QWidget* focus :
             {static_cast<QWidget*>(box.OKButton), static_cast<QWidget*>(box.Panel1)}) {
            focus->setFocus(Qt::TabFocusReason);
            for (const auto& [key, modifiers] : keys) {
                QTest::keyClick(window, key, modifiers);
                if (!box.isVisible())
                    closedBy << QStringLiteral("%1 %2 on %3")
                                    .arg(key)
                                    .arg(modifiers.toInt())
                                    .arg(focus->objectName());
            }
        }
        // The focus is on the panel by now, so this also shows that plain Enter still means OK
        // there after all the ignored keys.
        QTest::keyClick(window, Qt::Key_Return);
    });
    QCOMPARE(closedBy, QStringList());
    QCOMPARE(result, int(ModalResultOk));
}

void AboutBoxTest::firstShowingCentredThenWhereItWas() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect frame;
    Open([&](TAboutBox& box) {
        // Taken before the move below, so it holds the place the program chose.
        frame = box.frameGeometry();
        // Leave it with the focus on the panel, and somewhere else.
        QTest::keyClick(box.windowHandle(), Qt::Key_Down);
        box.move(40, 50);
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    // The frame counts on both sides: with two pixels all round, 298 by 185 becomes 302 by 189.
    QCOMPARE(frame.size(), QSize(298 + 2 * WindowFrame(), 185 + 2 * WindowFrame()));
    // Whole-number division rounds down: on a screen 600 high, a frame of 189 starts at 205, not
    // 205.5.
    QCOMPARE(frame.topLeft(),
             QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));

    QPoint reopenedAt;
    QWidget* focusAtReopen = nullptr;
    Open([&](TAboutBox& box) {
        reopenedAt = box.frameGeometry().topLeft();
        focusAtReopen = QApplication::focusWidget();
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    // move() places the corner of the frame, not of the contents, so it is the frame's corner that
    // must come back as (40, 50).
    QCOMPARE(reopenedAt, QPoint(40, 50));
    QCOMPARE(focusAtReopen, static_cast<QWidget*>(form_->AboutBox->Panel1));
}

void AboutBoxTest::followsTheMainWindowToItsMonitor() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = screens.at(0);
    QScreen* second = screens.at(1);

    // First showing: centred on the monitor of the active (main) window.
    form_->move(second->geometry().topLeft() + QPoint(50, 50));
    // The window system may carry out a move later, so the test waits until the main window is
    // known to be on the other monitor before it opens the box.
    QTRY_COMPARE(form_->screen(), second);
    QRect frame;
    Open([&](TAboutBox& box) {
        frame = box.frameGeometry();
        // Dragged near the bottom right corner of the big monitor.
        box.move(second->geometry().topLeft() + QPoint(1100, 900));
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    QCOMPARE(frame.center().x(), second->geometry().center().x());
    // One pixel of slack, because halving odd and even heights rounds differently.
    QVERIFY(std::abs(frame.center().y() - second->geometry().center().y()) <= 1);

    // The main window moves to the small monitor: the box follows, at the same offset
    // but pulled back so that it stays on that monitor.
    form_->move(primary->geometry().topLeft() + QPoint(50, 50));
    QTRY_COMPARE(form_->screen(), primary);
    // Closing the box gives activation back to the main window only after a while; the box is
    // opened again once that has happened.
    QTRY_VERIFY(form_->isActiveWindow());
    Open([&](TAboutBox& box) {
        frame = box.frameGeometry();
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    // The old offset of (1100, 900) does not fit, so the box ends flush with the bottom right
    // corner. On an 800 by 600 monitor without a frame that is (502, 415). The sum takes the
    // primary monitor to start at (0, 0).
    QCOMPARE(frame.topLeft(), QPoint(primary->geometry().width() - frame.width(),
                                     primary->geometry().height() - frame.height()));
}

// Opening and closing the box moves no focus: no check runs, whatever the field holds.
void AboutBoxTest::focusComesBackWithoutACheck() {
    BoxAnswerer messages;
    // The field starts with "20" all selected, so the two letters replace it. "ab" is no number,
    // so a check, if one ran, would have something to complain of.
    Key(Qt::Key_A);
    Key(Qt::Key_B);
    // Only part of the text is selected, so that a focus change that selects the whole field would
    // show up below.
    form_->Edit2->setSelection(0, 1);
    QCOMPARE(Open([](TAboutBox& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Return); }),
             int(ModalResultOk));
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("ab"));
    QCOMPARE(form_->Edit2->selectedText(), QStringLiteral("a"));
    QVERIFY(messages.messages.isEmpty());
}

void AboutBoxTest::mainWindowBlockedWhileOpen() {
    // The clipboard and the selection are set so that a key getting through leaves a trace:
    // Ctrl+X, for one, would empty the field and put "20" on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    form_->Edit2->selectAll();
    Open([&](TAboutBox& box) {
        QWindow* main = form_->windowHandle();
        QTest::keyClick(main, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(main, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(main, Qt::Key_9);
        QTest::keyClick(main, Qt::Key_Return);
        QTest::mouseClick(main, Qt::LeftButton, {},
                          form_->BitBtn1->mapTo(form_.get(), form_->BitBtn1->rect().center()));
        // The main window is blocked by the box being modal, not by being disabled, so its
        // controls do not turn grey.
        QVERIFY(form_->isEnabled());
        QVERIFY(box.isVisible());
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-20.35"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
}

void AboutBoxTest::quitWhileOpen() {
    int result = -1;
    connect(form_->AboutBox, &QDialog::finished, this, [&](int r) { result = r; });
    const WhenBoxOpens<TAboutBox> quit([](TAboutBox&) { QCoreApplication::quit(); });
    // Triggered from inside the event loop started below. Called directly, it would hold this
    // function here until the box closed, and the quit would come before the main loop had begun.
    QTimer::singleShot(0, this, [this] { form_->HelpAbout1->trigger(); });
    const int exitCode = windowtests::ExecWithin(10000);
    // Checked first, since a box that never opened would also spoil the exit code: the loop then
    // gives up with -1.
    QVERIFY2(quit.acted == 1, "the About box never opened");
    QCOMPARE(exitCode, 0);
    // Quitting closes the box as its close box does, with Cancel and not OK.
    QCOMPARE(result, int(ModalResultCancel));
}

int main(int argc, char** argv) {
    // Answered before the Application is made, so listing the platforms does not need a window
    // system to connect to.
    if (windowtests::PlatformsAsked(argc, argv))
        return windowtests::ListPlatforms(AboutBoxTest::staticMetaObject);
    Application application(argc, argv);
    SetApplicationTitle(QStringLiteral("Vantrel"));
    // Made after the Application and so destroyed before it, as its widgets need.
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AboutBoxTest.moc"
