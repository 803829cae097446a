// The message box on the offscreen platform: its layout, the ways to close it, what it
// blocks while open, and its place among focus changes and a request to end.

#include "app/boxes/MessageBox.h"

#include "MessageTexts.h"
#include "ModalBoxes.h"
#include "TestPlatforms.h"
#include "WindowSystem.h"
#include "app/boxes/BoxPlacement.h"
#include "app/boxes/MessageBoxLayout.h"
#include "app/boxes/ModalResult.h"
#include "app/program/Application.h"
#include "app/program/ProgramState.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using windowtests::BoxCounter;
using windowtests::WhenBoxOpens;
using windowtests::WindowFrame;

namespace {

const QString& Humidity = windowtests::HumidityMessage;
const QString& Temperature = windowtests::TemperatureMessage;

// The tests run on an 800 x 800 screen.
constexpr int ScreenSide = 800;

// With DejaVu Sans at 9 points on a 96 dpi screen: average width 7, height 14. So the
// side margin is 14, the top margin 14, the gap 17.5 -> 18, the button 87.5 -> 88 wide
// and 24.5 -> 25 high.
constexpr int LineHeight = 14;
// These follow from the font's size, so geometryOfTheShownBox first checks the average width 7 and
// the height 14. With another font it stops at that check instead of failing on each number
// derived from it.
constexpr int SideMargin = 14;
constexpr int TopMargin = 14;
constexpr int Gap = 18;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 25;

// A main window stand-in: a field, a button, and whatever it records.
class MainWindow : public QWidget {
public:
    MainWindow() {
        setWindowTitle(QStringLiteral("Vantrel"));
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Press"), this);
        layout->addWidget(field);
        layout->addWidget(button);
        // Counts the presses that reach the button, so looksAndBlocksWhileOpen can tell a blocked
        // click from a delivered one.
        connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
        // The window's centre is near (473, 286), well off the screen's centre at (400, 400). A
        // box centred on this window could not pass for one centred on the screen.
        setGeometry(323, 226, 300, 120);
    }
    // Field and button are children of the window and are destroyed with it.
    QLineEdit* field;
    QPushButton* button;
    int clicks = 0;
};

// A field whose focus-leave handler shows messages, as the input checks do.
class CheckingField : public QLineEdit {
public:
    explicit CheckingField(QWidget* parent) : QLineEdit(parent) {}
    // Shown one after another in this order when the field loses the focus. Empty until a test
    // fills it, so a new field opens no box.
    QStringList messagesOnLeave;
    // Goes up after the last message has been closed, so it also tells that the handler ran to its
    // end.
    int handlersFinished = 0;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // The focus also leaves when another window becomes active, which a box does when it
        // opens. Without this return, a box opened while the field has the focus would start the
        // handler again.
        if (event->reason() == Qt::ActiveWindowFocusReason)
            return;
        for (const QString& message : messagesOnLeave)
            ShowMessageBox(message);
        ++handlersFinished;
    }
};

// Counts the paint events of one widget through an event filter. The widget must outlive the
// counter, because the destructor still calls it to remove the filter.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { widget_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }

private:
    QWidget* widget_;
};

// A failed QVERIFY returns from this helper, not from its caller. It must therefore stay the last
// step in init: anything after it would run with an inactive window.
void ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Gives an empty path unless VANTREL_SCREENSHOTS names a folder, which is how an ordinary run
// saves no pictures.
QString ScreenshotPath(const QString& name) {
    const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

// Most functions here follow one pattern. A WhenBoxOpens is set up first, then ShowMessageBox
// blocks while the watcher's action inspects and closes the box, and what the action recorded is
// checked after the call returns. The action has to copy out what it needs, since the box is gone
// by then. The class info entries name test functions by plain strings, so renaming a function
// means renaming its entry too.
class MessageBoxTest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("layoutArithmetic", "offscreen: arithmetic only, the same on every platform")
    Q_CLASSINFO("centring", "offscreen: arithmetic only, the same on every platform")
    Q_CLASSINFO("onTheActiveWindowsMonitor", "two-monitors: needs a second monitor")
    Q_CLASSINFO("activatesNothingIfItWasNotActive",
                "xcb: another program takes the activation on a real X server")

private slots:
    void init();
    void cleanup();
    void layoutArithmetic_data();
    void layoutArithmetic();
    void centring_data();
    void centring();
    void geometryOfTheShownBox_data();
    void geometryOfTheShownBox();
    void onTheActiveWindowsMonitor();
    void waysToClose_data();
    void waysToClose();
    void otherKeysLeaveItOpen();
    void captionIsTheTitleWhenBuilt();
    void looksAndBlocksWhileOpen();
    void activatesNothingIfItWasNotActive();
    void opensFromAFocusLeaveHandler();
    void quitWhileOpen();

private:
    // Built by init and destroyed by cleanup around each data row, so clicks, text and focus do
    // not carry over from one row to the next.
    std::unique_ptr<MainWindow> main_;
};

void MessageBoxTest::init() {
    // Stands before the other steps so that a skipped function builds no window.
    SKIP_WHERE_THE_TEST_DOES_NOT_RUN();
    ForgetProgramEnding(); // should an earlier function in this process have ended it
    // Set for each run because captionIsTheTitleWhenBuilt leaves a different title behind.
    SetApplicationTitle(QStringLiteral("Vantrel"));
    main_ = std::make_unique<MainWindow>();
    ShowAndActivate(*main_);
}

void MessageBoxTest::cleanup() {
    // Destroyed before the check below, which returns from the function when it fails and would
    // otherwise leave the window standing for the next test.
    main_.reset();
    // Override cursors are kept on a stack for the whole application, so one that a box failed to
    // take back would show up here, whichever test opened it.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// In the first row the client is max(300, 88) + 2 * 14 = 328 wide and 14 + 28 + 18 + 25 + 14 = 99
// high. The button's top is 14 + 28 + 18 = 60 and its left (328 - 88) / 2 = 120. In the wide
// caption row, 60 exceeds 50 * 4 / 4 = 50, so the button is 60 + 8 = 68 wide.
void MessageBoxTest::layoutArithmetic_data() {
    QTest::addColumn<QSize>("block");
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    QTest::addColumn<int>("okWidth");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRect>("button");

    // Halves round up: 8*14/8 = 14, 10*14/8 = 17.5 -> 18, 50*7/4 = 87.5 -> 88,
    // 14*14/8 = 24.5 -> 25.
    QTest::newRow("two lines") << QSize(300, 28) << 7 << 14 << 15 << QSize(328, 99)
                               << QRect(14, 14, 300, 28) << QRect(120, 60, 88, 25);
    // A block narrower than the button: the button sets the width.
    QTest::newRow("short text") << QSize(40, 14) << 7 << 14 << 15 << QSize(116, 85)
                                << QRect(14, 14, 40, 14) << QRect(14, 46, 88, 25);
    // A caption wider than 50 quarter-characters: the caption plus 8 sets the button.
    // 10*9/8 = 11.25 -> 11, 14*9/8 = 15.75 -> 16, 8*9/8 = 9.
    QTest::newRow("wide caption") << QSize(31, 9) << 4 << 9 << 60 << QSize(84, 54)
                                  << QRect(8, 9, 31, 9) << QRect(8, 29, 68, 16);
    // Odd remainder when centring the button: (129 - 88) / 2 = 20.5 -> 20.
    QTest::newRow("odd width") << QSize(101, 14) << 7 << 14 << 15 << QSize(129, 85)
                               << QRect(14, 14, 101, 14) << QRect(20, 46, 88, 25);
}

void MessageBoxTest::layoutArithmetic() {
    QFETCH(QSize, block);
    QFETCH(int, cx);
    QFETCH(int, cy);
    QFETCH(int, okWidth);
    // Character size and caption width go in as plain numbers, so the expected values do not
    // depend on the installed fonts.
    const MessageBoxGeometry geometry = LayOutMessageBox(block, {cx, cy, okWidth});
    QTEST(geometry.client, "client");
    QTEST(geometry.label, "label");
    QTEST(geometry.button, "button");
}

// Halves are dropped: (800 - 333) / 2 = 233.5 gives 233. A screen's own corner is added, so the
// second monitor gives 800 + (1280 - 200) / 2 = 1340. A box larger than the screen would get a
// negative offset, (800 - 900) / 2 = -50, and is held at the screen's edge so that its top left
// corner stays visible.
void MessageBoxTest::centring_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("truncated halves")
        << QSize(333, 103) << QRect(0, 0, 800, 800) << QPoint(233, 348);
    QTest::newRow("second monitor")
        << QSize(200, 100) << QRect(800, 0, 1280, 1024) << QPoint(1340, 462);
    QTest::newRow("taller than the screen")
        << QSize(200, 900) << QRect(0, 0, 800, 800) << QPoint(300, 0);
    QTest::newRow("wider than the screen")
        << QSize(1000, 100) << QRect(0, 0, 800, 800) << QPoint(0, 350);
}

void MessageBoxTest::centring() {
    QFETCH(QSize, outer);
    QFETCH(QRect, screen);
    QTEST(CentredOnScreen(outer, screen), "corner");
}

void MessageBoxTest::geometryOfTheShownBox_data() {
    QTest::addColumn<QString>("text");
    // A count of -1 stands for a text whose exact number of lines is not checked, just that the
    // label is higher than the screen.
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("widerThanLimit");
    QTest::addColumn<QString>("screenshot");

    QTest::newRow("humidity") << Humidity << 2 << false << "message-humidity.png";
    QTest::newRow("temperature") << Temperature << 2 << false << "message-temperature.png";
    QTest::newRow("one line") << QStringLiteral("Short") << 1 << false << "";
    QString manyWords;
    for (int i = 0; i < 1000; ++i)
        manyWords += QStringLiteral("word ");
    QTest::newRow("taller than the screen") << manyWords.trimmed() << -1 << false << "";
    // The 80 letters have no place to break, so this one word is wider than the 400 pixel limit
    // and the label has to grow with it. The short words after it go to a second line.
    QTest::newRow("one word wider than the limit")
        << QStringLiteral("%1 a b c").arg(QString(80, QLatin1Char('W'))) << 2 << true << "";
}

void MessageBoxTest::geometryOfTheShownBox() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, widerThanLimit);
    QFETCH(QString, screenshot);

    // The limit and the expected position below are worked out from ScreenSide, so they mean
    // nothing on a screen of another size.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenSide, ScreenSide));
    const QFontMetrics metrics(TMessageForm::BoxFont());
    // The 52 letters' total width is divided as integers, so any total from 364 to 415 pixels
    // gives 7.
    QCOMPARE(metrics.horizontalAdvance(
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                 52,
             7);
    QCOMPARE(metrics.height(), LineHeight);

    QRect label, button, client, frame;
    // The rectangles are copied while the box is open, because it is destroyed before
    // ShowMessageBox returns. The children are found by object name, so renaming them in the form
    // breaks the lookup.
    const WhenBoxOpens<TMessageForm> inspect([&](TMessageForm& box) {
        label = box.findChild<QLabel*>(QStringLiteral("Message"))->geometry();
        button = box.findChild<QPushButton*>(QStringLiteral("OK"))->geometry();
        client = box.geometry();
        frame = box.frameGeometry();
        if (const QString path = ScreenshotPath(screenshot); !path.isEmpty())
            box.grab().save(path);
        // Closes the box, which is what lets ShowMessageBox return.
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    ShowMessageBox(text);
    // Had the action not run, the rectangles would still be empty and the checks below would fail
    // with misleading numbers.
    QVERIFY2(inspect.acted == 1, "the box never opened");

    const int limit = ScreenSide / 2;
    if (lines > 0)
        QCOMPARE(label.height(), lines * LineHeight);
    else
        QVERIFY(label.height() > ScreenSide);
    QCOMPARE(label.width() > limit, widerThanLimit);
    // With a limit of 400, a wrapped text has to be wider than 300. The one-line row is left out
    // because a short text may be any width, and so is the row with -1.
    if (!widerThanLimit && lines > 1)
        QVERIFY(label.width() > limit * 3 / 4); // wrapped near the limit, not early
    QCOMPARE(label.topLeft(), QPoint(SideMargin, TopMargin));
    QCOMPARE(button.size(), QSize(ButtonWidth, ButtonHeight));
    QCOMPARE(button.top(), label.height() + TopMargin + Gap);

    const int clientWidth = std::max(label.width(), ButtonWidth) + 2 * SideMargin;
    const int clientHeight = label.height() + ButtonHeight + Gap + 2 * TopMargin;
    QCOMPARE(client.size(), QSize(clientWidth, clientHeight));
    QCOMPARE(button.left(), (clientWidth - ButtonWidth) / 2);

    // The client size leaves out the window's border, but the box is centred by its outer frame,
    // so the border is added on both sides before the position is worked out.
    QCOMPARE(frame.size(), client.size() + QSize(2 * WindowFrame(), 2 * WindowFrame()));
    const int left = std::max(0, (ScreenSide - frame.width()) / 2);
    const int top = std::max(0, (ScreenSide - frame.height()) / 2);
    QCOMPARE(frame.topLeft(), QPoint(left, top));
}

// With two monitors, the box is centred on the one the active window is on.
void MessageBoxTest::onTheActiveWindowsMonitor() {
    // Reads the second screen without checking that there is one, so this function must run only
    // where there are two.
    QScreen* other = QGuiApplication::screens().at(1);
    QVERIFY(other != QGuiApplication::primaryScreen());

    // Going through both screens shows that the box follows the window: one that stayed on the
    // primary screen would pass the first round and fail the second.
    for (QScreen* screen : {QGuiApplication::primaryScreen(), other}) {
        main_->move(screen->geometry().topLeft() + QPoint(100, 100));
        // A move and an activation may take effect some time after they are asked for, so both are
        // waited for before the box opens.
        QTRY_COMPARE(main_->screen(), screen);
        QTRY_VERIFY(main_->isActiveWindow());
        QRect frame;
        const WhenBoxOpens<TMessageForm> inspect([&](TMessageForm& box) {
            frame = box.frameGeometry();
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        });
        ShowMessageBox(Humidity);
        QVERIFY2(inspect.acted == 1, "the box never opened");
        QCOMPARE(frame.center().x() - screen->geometry().center().x(), 0);
        // Placing the box and QRect::center both drop half pixels, so the two centres may differ
        // by one.
        QVERIFY(std::abs(frame.center().y() - screen->geometry().center().y()) <= 1);
    }
}

// Esc gives the same result as OK, where a plain QDialog would reject. Of these ways, closing the
// window is the one that gives ModalResultCancel.
void MessageBoxTest::waysToClose_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << "Return" << int(ModalResultOk);
    QTest::newRow("keypad Enter") << "Enter" << int(ModalResultOk);
    QTest::newRow("Esc") << "Escape" << int(ModalResultOk);
    QTest::newRow("Space") << "Space" << int(ModalResultOk);
    QTest::newRow("click on OK") << "click" << int(ModalResultOk);
    QTest::newRow("close button") << "close" << int(ModalResultCancel);
}

void MessageBoxTest::waysToClose() {
    QFETCH(QString, how);
    QFETCH(int, result);

    int finishedWith = -1;
    bool activeWhenClosed = false;
    QPointer<TMessageForm> opened;
    const WhenBoxOpens<TMessageForm> close([&](TMessageForm& box) {
        opened = &box;
        // Activation is read inside the finished signal because the box no longer exists once
        // ShowMessageBox returns.
        connect(&box, &QDialog::finished, [&](int r) {
            finishedWith = r;
            activeWhenClosed = box.Activation().Active();
        });
        QWindow* window = box.windowHandle();
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("OK"));
        if (how == "Return")
            QTest::keyClick(window, Qt::Key_Return);
        else if (how == "Enter")
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == "Escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else if (how == "Space")
            QTest::keyClick(window, Qt::Key_Space);
        else if (how == "click")
            QTest::mouseClick(window, Qt::LeftButton, {}, ok->geometry().center());
        else if (how == "close")
            window->close(); // what the window manager's close request does
    });
    ShowMessageBox(Temperature);

    QVERIFY2(close.acted == 1, "the box never opened");
    // Tells that the box was closed by the way under test and not by the watcher giving up on it.
    QVERIFY(!close.timedOut);
    QCOMPARE(finishedWith, result);
    QVERIFY(activeWhenClosed);
    QVERIFY(opened.isNull()); // destroyed before the call returned
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The activation comes back through the window system, possibly after the call has returned,
    // so it is waited for.
    QTRY_VERIFY(main_->isActiveWindow());
}

void MessageBoxTest::otherKeysLeaveItOpen() {
    int keysSurvived = -1;
    const WhenBoxOpens<TMessageForm> press([&](TMessageForm& box) {
        QWindow* window = box.windowHandle();
        keysSurvived = 0;
        // Seven keys, matched by the 7 expected at the end. Tab, Backtab and the arrows could move
        // the focus, and O is the first letter of the button's caption.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Down,
                            Qt::Key_F1, Qt::Key_O}) {
            QTest::keyClick(window, key);
            if (box.isVisible())
                ++keysSurvived;
        }
        // A failed check returns from the action alone, before the key that closes the box. The
        // same holds for the checks in the other actions.
        QCOMPARE(QApplication::focusWidget(), box.findChild<QPushButton*>("OK"));
        QTest::keyClick(window, Qt::Key_Return);
    });
    ShowMessageBox(Humidity);
    QVERIFY2(press.acted == 1, "the box never opened");
    QCOMPARE(keysSurvived, 7);
}

void MessageBoxTest::captionIsTheTitleWhenBuilt() {
    // Two titles in turn show that each box reads the title anew instead of keeping the first one
    // it saw.
    for (const QString& title : {QStringLiteral("Other title"), QStringLiteral("Vantrel")}) {
        SetApplicationTitle(title);
        QString caption;
        const WhenBoxOpens<TMessageForm> read([&](TMessageForm& box) {
            caption = box.windowTitle();
            // The open box must keep its caption when the title changes. The next round sets its
            // own title first, so this value does not reach it.
            SetApplicationTitle(QStringLiteral("changed while open"));
            QCOMPARE(box.windowTitle(), caption);
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        });
        ShowMessageBox(Humidity);
        QVERIFY2(read.acted == 1, "the box never opened");
        QCOMPARE(caption, title);
    }
}

void MessageBoxTest::looksAndBlocksWhileOpen() {
    main_->field->setText(QStringLiteral("20"));
    main_->field->setFocus();
    // The button is a direct child of the window, so its geometry is already in the window
    // coordinates that the clicks below need.
    const QPoint buttonCentre = main_->button->geometry().center();
    const WhenBoxOpens<TMessageForm> inspect([&](TMessageForm& box) {
        const QPalette system = QApplication::palette();
        auto* message = box.findChild<QLabel*>(QStringLiteral("Message"));
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("OK"));

        QCOMPARE(message->text(), Humidity);
        QCOMPARE(box.palette().color(QPalette::Window), system.color(QPalette::Base));
        // Makes sure the check above means something: if Base and Button were the same colour, a
        // box in ordinary dialog colours would pass it too.
        QVERIFY(box.palette().color(QPalette::Window) != system.color(QPalette::Button));
        QCOMPARE(message->palette().color(QPalette::WindowText), system.color(QPalette::Text));
        QCOMPARE(box.font(), TMessageForm::BoxFont());
        QCOMPARE(message->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QApplication::focusWidget(), ok);
        QVERIFY(ok->isDefault());
        QVERIFY(box.windowIcon().isNull());
        QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(box.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        // Checked first because the next line dereferences the cursor.
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);

        // The main window is blocked, not disabled: it keeps its look and its focus.
        QVERIFY(main_->isEnabled());
        QVERIFY(main_->button->isEnabled());
        // This is the window's own record of its focus child, kept while the application's focus
        // is on the box's OK button.
        QCOMPARE(main_->focusWidget(), main_->field);
        QWindow* mainWindow = main_->windowHandle();
        // The input is sent to the window handle, as the platform would deliver it, so it meets
        // Qt's check for a modal box. Events handed straight to a widget could get past that
        // check.
        QTest::keyClick(mainWindow, Qt::Key_X);
        QTest::keyClick(mainWindow, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, buttonCentre);
        QCOMPARE(main_->field->text(), QStringLiteral("20"));
        QCOMPARE(main_->clicks, 0);
        QVERIFY(box.isVisible());

        // It still paints.
        PaintCounter paints(main_.get());
        // update() merely schedules a paint, and the wait below runs the events that carry it out.
        main_->update();
        QTRY_VERIFY(paints.count > 0);
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    ShowMessageBox(Humidity);
    QVERIFY2(inspect.acted == 1, "the box never opened");
    QTRY_VERIFY(main_->isActiveWindow());
    QCOMPARE(main_->focusWidget(), main_->field);

    // And the main window takes input again.
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {}, buttonCentre);
    // The same point now gives a click, so the zero counted while the box was open came from the
    // blocking and not from a missed button.
    QCOMPARE(main_->clicks, 1);
}

// When another program has taken the activation from the box, closing the box leaves it
// there. A real X server is needed: the focus goes to the root window, as when the user
// clicks the desktop.
void MessageBoxTest::activatesNothingIfItWasNotActive() {
    // Starts as true so that the false expected below has to come from the finished handler.
    bool activeWhenClosed = true;
    const WhenBoxOpens<TMessageForm> closeFromOutside([&](TMessageForm& box) {
        QCOMPARE(
            QProcess::execute(QStringLiteral("sh"),
                              {QStringLiteral("-c"),
                               QStringLiteral("xdotool windowfocus --sync "
                                              "$(xwininfo -root | awk '/Window id/ {print $4}')")}),
            0);
        // The box must have learned that it lost the activation before it is closed, or it would
        // still count itself as active.
        QTRY_VERIFY(!box.isActiveWindow());
        connect(&box, &QDialog::finished, [&] { activeWhenClosed = box.Activation().Active(); });
        box.windowHandle()->close();
    });
    ShowMessageBox(Humidity);
    QVERIFY2(closeFromOutside.acted == 1, "the box never opened");
    QCOMPARE(activeWhenClosed, false);
    // Whatever the program asked of the X server on the way out is done, and whatever the
    // server answered is handled.
    QVERIFY(windowtests::SyncWithWindowSystem(main_->windowHandle()));
    QVERIFY(!main_->isActiveWindow());
}

void MessageBoxTest::opensFromAFocusLeaveHandler() {
    auto* checking = new CheckingField(main_.get());
    main_->layout()->addWidget(checking);
    // Temperature comes twice, so the comparison with the texts seen would notice a repeated
    // message being dropped as well as a wrong order.
    checking->messagesOnLeave = {Temperature, Humidity, Temperature};
    // The field must really have the focus first, otherwise the Tab below would not make it leave
    // and no box would open.
    checking->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), checking);

    BoxCounter<TMessageForm> boxes;
    QStringList seen;
    // A watcher acts on one box, so the next is set up before the current box is closed, because
    // the handler opens its next box as soon as this one returns. With three messages, the sizes 1
    // and 2 set up another watcher and 3 does not.
    std::function<void()> closeNext = [&] {
        new WhenBoxOpens<TMessageForm>([&](TMessageForm& box) {
            seen << box.findChild<QLabel*>(QStringLiteral("Message"))->text();
            if (seen.size() < checking->messagesOnLeave.size())
                closeNext();
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        });
    };
    closeNext();
    // The focus handler runs inside this key press, so the call returns after all three boxes have
    // been opened and closed.
    QTest::keyClick(main_->windowHandle(), Qt::Key_Tab);

    QCOMPARE(checking->handlersFinished, 1);
    QCOMPARE(seen, checking->messagesOnLeave);
    QCOMPARE(boxes.shown, 3);
    QCOMPARE(boxes.mostAtOnce, 1);
    QTRY_VERIFY(main_->isActiveWindow());
}

// Told to end while a box is open: the box closes as if cancelled, the handler that
// opened it runs to its end without opening another, and the event loop ends.
void MessageBoxTest::quitWhileOpen() {
    BoxCounter<TMessageForm> boxes;
    int finishedWith = -1;
    QStringList handlerSteps;
    const WhenBoxOpens<TMessageForm> quit([&](TMessageForm& box) {
        connect(&box, &QDialog::finished, [&](int r) { finishedWith = r; });
        QCoreApplication::quit();
    });
    // Queued so that the handler runs from the event loop started below. Called directly, it would
    // open the box before there was an outer loop for quit() to end.
    QTimer::singleShot(0, [&] {
        ShowMessageBox(Temperature);
        handlerSteps << "after the first box";
        // Returns without showing a box because the program is ending. That is why both steps are
        // recorded while the counter stays at one.
        ShowMessageBox(Humidity);
        handlerSteps << "after the second box";
    });
    const int exitCode = windowtests::ExecWithin(10000);

    QVERIFY2(quit.acted == 1, "the box never opened");
    // quit() ends the loop with code 0, so this tells that the loop ended by the request.
    QCOMPARE(exitCode, 0);
    QCOMPARE(finishedWith, int(ModalResultCancel));
    QCOMPARE(handlerSteps, QStringList({"after the first box", "after the second box"}));
    QCOMPARE(boxes.shown, 1);
    QVERIFY(ProgramEnding());
}

int main(int argc, char** argv) {
    // Answered before the application is created, so the list can be had without a display.
    if (windowtests::PlatformsAsked(argc, argv))
        return windowtests::ListPlatforms(MessageBoxTest::staticMetaObject);
    Application application(argc, argv);
    // The font that the constants at the top were worked out for, set before any widget exists.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxTest.moc"
