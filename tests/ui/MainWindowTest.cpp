// The main window with real key and mouse events on the offscreen platform (and on a
// private X server): its design, the calculate command, the focus rules of the fields
// and the message sequences, with the real modal message boxes answered by key presses.

#include "MessageTexts.h"
#include "ModalBoxes.h"
#include "ProgramWindowsFixture.h"
#include "TestPlatforms.h"
#include "WindowSystem.h"
#include "app/program/Application.h"
#include "resources/PictureBox.h"
#include "windows/BitButton.h"
#include "windows/EntryField.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>
#include <memory>
#include <stdexcept>

using windowtests::BoxAnswerer;
using windowtests::WhenBoxOpens;

namespace {

// Aliases for the two expected texts, compared with what BoxAnswerer records in its messages list.
const QString& Humidity = windowtests::HumidityMessage;
const QString& Temperature = windowtests::TemperatureMessage;

// Counts the times a widget is told it has been entered (focus-ins that are not just the
// window becoming active again).
class EnterCounter : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so a counter on a test's stack
    // may go before the widget it watches.
    explicit EnterCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Sees the event before the widget does. When a message box closes and the main window becomes
    // active again, Qt hands the focus back with ActiveWindowFocusReason; counting that would look
    // like an entry by key or mouse. The cast is valid because the type is tested first.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            ++count;
        // False passes the event on, so the widget behaves as if nobody were watching.
        return false;
    }
};

// An environment variable as it was, however the test ends.
class VariableKept {
public:
    // Whether the variable was set is stored apart from its value, because qgetenv() gives an
    // empty array both for an unset variable and for one set to nothing.
    explicit VariableKept(const char* name)
        : name_(name), was_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    // Runs on a failed check too, since QCOMPARE and QVERIFY return from the test function and so
    // unwind its locals.
    ~VariableKept() {
        if (was_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps over a later change.
    VariableKept(const VariableKept&) = delete;
    VariableKept& operator=(const VariableKept&) = delete;

private:
    // The pointer is kept, not the characters, so the name must outlive this object; a string
    // literal does.
    const char* name_;
    bool was_;
    QByteArray value_;
};

// Empty when nothing is selected, so comparing it with a field's text checks that the whole text
// is selected.
QString Selection(const QLineEdit* field) {
    return field->selectedText();
}

} // namespace

// Qt Test runs the private slots as tests, except init(), cleanup() and the functions ending in
// _data, which supply rows to the test of the same name. A test with rows runs once for each row,
// with init() and cleanup() around each run, so texts and focus set in one row don't carry over to
// the next through the window.
class MainWindowTest : public windowtests::ProgramWindowsFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designedWindow();
    void designedControls_data();
    void designedControls();
    void labelsSizedToTheirText();
    void startsInHumidityWithItsTextSelected();
    void typicalEvent_data();
    void typicalEvent();
    void tabOrder();
    void arrowKeysOnTheButton();
    void mouseFocusPlacesTheCaret();
    void tabbingOutOfAnInvalidField();
    void clickOnTheButtonWithAnInvalidField();
    void onlyTheLeftButtonFocusesTheButton();
    void clickIntoTheOtherFieldWithAnInvalidField();
    void messageSequences_data();
    void messageSequences();
    void decimalMarkChangeMakesBothFieldsInvalid();
    void waysToClickTheButton_data();
    void waysToClickTheButton();
    void noCheckOnActivationOrShortcuts();
    void escapedErrorIsShownAndTheLoopGoesOn();
    void closingRunsNoCheck();
    void quitWhileAMessageIsOpen();
};

void MainWindowTest::init() {
    SKIP_WHERE_THE_TEST_DOES_NOT_RUN();
    OpenWindows();
}

// Qt Test calls this after a failed check as well, so the tests need no closing code of their own.
void MainWindowTest::cleanup() {
    CloseWindows();
}

void MainWindowTest::designedWindow() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Vantrel"));
    // frameGeometry() includes the title bar and borders, so this is the outer corner on the
    // screen, while the size below is that of the central widget alone.
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(323, 226));
    QCOMPARE(form_->centralWidget()->size(), QSize(423, 212));
    // Equal limits mean the user can't resize the window, which the fixed positions of the
    // controls rely on.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Looks at the palette, not at pixels: the purple is set even though the picture hides it, as
    // the grab below shows.
    QCOMPARE(form_->centralWidget()->palette().color(QPalette::Window), QColor(128, 0, 128));
    QVERIFY(form_->centralWidget()->autoFillBackground());
    // The picture covers the purple everywhere.
    QVERIFY(form_->centralWidget()->grab().toImage().pixelColor(400, 200) != QColor(128, 0, 128));

    // Creation order is drawing order, back to front.
    QStringList order;
    // children() lists objects in the order they were added and may include some that are not
    // widgets, hence the filter. Qt stacks later siblings above earlier ones, so Image1 has to be
    // first or it would cover the other controls.
    for (const QObject* child : form_->centralWidget()->children())
        if (child->isWidgetType())
            order << child->objectName();
    QCOMPARE(order, QStringList({"Image1", "Label1", "Label2", "Label3", "Label4", "Edit2", "Edit3",
                                 "Edit4", "BitBtn1"}));
    // The same 423 by 212 as the central widget, which is why no purple shows at the edges.
    QCOMPARE(form_->Image1->geometry(), QRect(0, 0, 423, 212));
    QCOMPARE(form_->Image1->focusPolicy(), Qt::NoFocus);
}

// The column names matter: QTEST looks up the expected value by the name it is given, and QFETCH
// by the name of the variable.
void MainWindowTest::designedControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");

    // The application's default field background, read at run time because it depends on the
    // platform's palette. Edit3 and Edit4 are expected to keep it, while Edit2 has a white of its
    // own.
    const QColor window = QApplication::palette().color(QPalette::Base);
    QTest::newRow("Edit2") << "Edit2" << QRect(88, 16, 73, 31) << "20" << 16 << QColor(0, 128, 0)
                           << QColor(255, 255, 255);
    QTest::newRow("Edit3") << "Edit3" << QRect(200, 48, 73, 31) << "-20.35" << 16
                           << QColor(255, 0, 0) << window;
    QTest::newRow("Edit4") << "Edit4" << QRect(88, 48, 73, 31) << "0" << 16 << QColor(0, 128, 0)
                           << window;
    // The ampersand makes Alt+C the button's shortcut, which waysToClickTheButton presses. The
    // empty colour is a filler: the button branch of the test compares no background.
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(72, 88, 89, 33) << "&Calculez" << 13
                             << QColor(0, 0, 128) << QColor();
}

// Checks what the four controls share first, then branches on the real type: a line edit is
// compared as a field, and the one remaining row, BitBtn1, as a button.
void MainWindowTest::designedControls() {
    QFETCH(QString, name);
    auto* control = form_->findChild<QWidget*>(name);
    // Stops here if the name is not found; the lines below would dereference a null pointer.
    QVERIFY(control != nullptr);
    QTEST(control->geometry(), "geometry");
    QCOMPARE(control->font().family(), QStringLiteral("Comic Sans MS"));
    QTEST(control->font().pixelSize(), "pixelSize");
    QVERIFY(control->font().bold());
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        QTEST(field->text(), "text");
        QCOMPARE(field->palette().color(QPalette::Text), colour);
        QCOMPARE(field->palette().color(QPalette::Base), background);
        QCOMPARE(field->isReadOnly(), name == "Edit3");
        // Edit3 is no tab stop, but takes the focus from the mouse.
        QCOMPARE(field->focusPolicy(), name == "Edit3" ? Qt::ClickFocus : Qt::StrongFocus);
    } else {
        auto* button = qobject_cast<QPushButton*>(control);
        QTEST(button->text(), "text");
        QCOMPARE(button->palette().color(QPalette::ButtonText), colour);
        QVERIFY(button->isDefault());
    }
}

// The expected size is computed from the label's own font metrics, so the test holds whatever font
// the platform puts in place of the designed one. A label wider or higher than its text fails.
void MainWindowTest::labelsSizedToTheirText() {
    const struct {
        const char* name;
        QPoint topLeft;
        QString text;
    } labels[] = {{"Label1", {48, 24}, QStringLiteral("%HR:")},
                  {"Label2", {8, 48}, QStringLiteral("Temp\u00e9rature")},
                  {"Label3", {168, 24}, QStringLiteral("Point de ros\u00e9e calcul\u00e9")},
                  {"Label4", {32, 64}, QStringLiteral("de l'air:")}};
    for (const auto& expected : labels) {
        auto* label = form_->findChild<QLabel*>(QLatin1String(expected.name));
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), expected.text);
        QCOMPARE(label->geometry().topLeft(), expected.topLeft);
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(expected.text), metrics.height()));
        QCOMPARE(label->font().pixelSize(), 13);
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // The label paints no background, so the picture behind it shows through.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
}

// Many other tests build on this state: Type() goes to Edit2 without placing the focus first, and
// replaces the "20" because it is selected.
void MainWindowTest::startsInHumidityWithItsTextSelected() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("20"));
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-20.35"));
}

// Empty input texts mean that nothing is typed, so that row calculates from the designed 20 and 0.
// The comma rows expect the mark in the result as well: 65 and 18 give 11.32 under a point and
// 11,32 under a comma.
void MainWindowTest::typicalEvent_data() {
    QTest::addColumn<char>("mark");
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("result");
    QTest::newRow("designed texts") << '.' << QString() << QString() << "-20.35";
    QTest::newRow("65 and 18") << '.' << "65"
                               << "18"
                               << "11.32";
    QTest::newRow("comma") << ',' << "65"
                           << "18"
                           << "11,32";
    QTest::newRow("comma decimals") << ',' << "65,5"
                                    << "18,25"
                                    << "11,67";
}

void MainWindowTest::typicalEvent() {
    QFETCH(char, mark);
    QFETCH(QString, humidity);
    QFETCH(QString, temperature);
    // Set before anything is typed, because the texts are checked and the result written with the
    // mark in force at that time.
    vantrel::DecimalMark = mark;
    BoxAnswerer boxes;
    // Edit3 already shows -20.35 by design, the very result of the first row. Without this other
    // text that row would pass even if Return did nothing.
    form_->Edit3->setText(QStringLiteral("before"));

    if (!humidity.isEmpty()) {
        Type(humidity); // replaces the selected "20"
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->Edit4);
        Type(temperature);
    }
    // Pressed in Edit2 for the row that types nothing and in Edit4 for the others.
    Key(Qt::Key_Return);

    QTEST(form_->Edit3->text(), "result");
    QVERIFY(boxes.messages.isEmpty());
    QVERIFY(vantrel::InputsValid);
}

// The start is Edit2, so three Tabs make a full round. Edit3 is missing from both lists because it
// takes the focus by click alone.
void MainWindowTest::tabOrder() {
    QWidget* const expectedForward[] = {form_->Edit4, form_->BitBtn1, form_->Edit2};
    for (QWidget* next : expectedForward) {
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Shift+Tab arrives from a real keyboard as Key_Backtab with Shift held, so both are sent.
    QWidget* const expectedBackward[] = {form_->BitBtn1, form_->Edit4, form_->Edit2};
    for (QWidget* previous : expectedBackward) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), previous);
    }
    // Once clicked, Edit3 acts as if it stood between the button and Edit2: Tab goes on to Edit2
    // and Shift+Tab goes back to BitBtn1, although it was created between Edit2 and Edit4.
    Click(form_->Edit3);
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    Click(form_->Edit3);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);
    // Entered by the keyboard: the whole text selected.
    Key(Qt::Key_Tab);
    // The focus came from BitBtn1, where the Shift+Tab above had left it.
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("20"));
    Key(Qt::Key_Tab);
    QCOMPARE(Selection(form_->Edit4), QStringLiteral("0"));
}

// Right and Down go to the next control and Left and Up to the previous one. Unlike Tab, the
// arrows do reach Edit3, and the field they enter has its whole text selected.
void MainWindowTest::arrowKeysOnTheButton() {
    const struct {
        Qt::Key key;
        QWidget* target;
    } moves[] = {{Qt::Key_Right, form_->Edit3},
                 {Qt::Key_Down, form_->Edit3},
                 {Qt::Key_Left, form_->Edit4},
                 {Qt::Key_Up, form_->Edit4}};
    for (const auto& move : moves) {
        // The previous move took the focus away, so it is put back on the button before the next
        // key.
        form_->BitBtn1->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);
        Key(move.key);
        QCOMPARE(QApplication::focusWidget(), move.target);
        // Both targets in the table are line edits; a row with another kind of widget would make
        // this cast invalid.
        auto* field = static_cast<QLineEdit*>(move.target);
        QCOMPARE(Selection(field), field->text());
    }
    // Inside a field the arrows move the caret.
    form_->Edit2->setFocus(Qt::TabFocusReason);
    // End drops the selection and puts the caret at 2, behind "20"; Left then takes it to 1. Had
    // the arrow moved the focus instead, both checks below would fail.
    Key(Qt::Key_End);
    Key(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(form_->Edit2->cursorPosition(), 1);
}

void MainWindowTest::mouseFocusPlacesTheCaret() {
    form_->Edit4->setText(QStringLiteral("12345"));
    // Four pixels from the right edge is beyond the end of "12345", so the caret lands behind the
    // last character, at 5. Entered by keyboard, the field would have had its text selected
    // instead.
    Click(form_->Edit4, QPoint(form_->Edit4->width() - 4, form_->Edit4->height() / 2));
    QCOMPARE(QApplication::focusWidget(), form_->Edit4);
    QVERIFY(!form_->Edit4->hasSelectedText());
    QCOMPARE(form_->Edit4->cursorPosition(), 5);
    // Clicking a label or the picture moves no focus.
    Click(form_->Label1);
    // This point is clear of the fields and the button, so the click meets the picture.
    Click(form_->Image1, QPoint(400, 200));
    QCOMPARE(QApplication::focusWidget(), form_->Edit4);
}

void MainWindowTest::tabbingOutOfAnInvalidField() {
    BoxAnswerer boxes;
    // Read while the box is open, since its window may be gone by the time the checks run.
    QWindow* owner = nullptr;
    // The box belongs to the main window: no taskbar entry of its own.
    boxes.onOpen = [&](TMessageForm& box) { owner = box.windowHandle()->transientParent(); };
    // The final focus alone would not show whether Edit4 had the focus for a moment before it went
    // back; the counter does.
    EnterCounter edit4Entered(form_->Edit4);
    Type("abc");
    Key(Qt::Key_Tab);

    QCOMPARE(boxes.messages, QStringList({Humidity}));
    QCOMPARE(owner, Window());
    // The window system reports activation some time after the box closes, so the check waits for
    // it.
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    // With the wrong text selected, the "50" typed below replaces it rather than being added to
    // it.
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("abc"));
    QCOMPARE(edit4Entered.count, 0);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("abc"));

    // Corrected, it lets the focus go.
    Type("50");
    Key(Qt::Key_Tab);
    // The list keeps growing during the test, so a size still at 1 means the second Tab raised no
    // message.
    QCOMPARE(boxes.messages.size(), 1);
    QCOMPARE(QApplication::focusWidget(), form_->Edit4);
    QCOMPARE(edit4Entered.count, 1);
}

void MainWindowTest::clickOnTheButtonWithAnInvalidField() {
    BoxAnswerer boxes;
    int clicks = 0;
    connect(form_->BitBtn1, &QPushButton::clicked, this, [&] { ++clicks; });
    // A proper number, but refused all the same: the check covers the range as well as the form.
    Type("150");
    Click(form_->BitBtn1);

    QCOMPARE(boxes.messages, QStringList({Humidity}));
    // The press sets off the check and the message, and no click follows from it: Edit3 keeps its
    // old text and the button isn't left looking pressed.
    QCOMPARE(clicks, 0);
    QVERIFY(!form_->BitBtn1->isDown());
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-20.35"));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("150"));

    Type("65");
    Click(form_->BitBtn1);
    QCOMPARE(boxes.messages.size(), 1);
    QCOMPARE(clicks, 1);
    // The result for 65 with the designed temperature of 0.
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-5.80"));
    QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);

    // A double click is two clicks.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier,
                       InWindow(form_->BitBtn1, form_->BitBtn1->rect().center()));
    // One click from before plus the two of the double click.
    QCOMPARE(clicks, 3);
}

// A right or a middle click on the button leaves the focus where it is, so no check runs;
// the left button takes it there and runs the check.
void MainWindowTest::onlyTheLeftButtonFocusesTheButton() {
    BoxAnswerer boxes;
    int clicks = 0;
    connect(form_->BitBtn1, &QPushButton::clicked, this, [&] { ++clicks; });
    // The wrong text is what gives the test its force: had the right or the middle button moved
    // the focus, a message would have opened.
    Type("abc");
    const QPoint centre = InWindow(form_->BitBtn1, form_->BitBtn1->rect().center());
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(Window(), button, Qt::NoModifier, centre);
        QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    }
    QCOMPARE(boxes.messages, QStringList());
    QCOMPARE(clicks, 0);

    // The same point as before, so the mouse button is the one difference.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(boxes.messages, QStringList({Humidity}));
    QCOMPARE(clicks, 0);
}

// The press that would have moved the focus is not delivered to the field it was meant
// for: its caret stays where it was.
void MainWindowTest::clickIntoTheOtherFieldWithAnInvalidField() {
    BoxAnswerer boxes;
    EnterCounter edit4Entered(form_->Edit4);
    form_->Edit4->setText(QStringLiteral("12345"));
    // Set to 0 so that a delivered press would show: a click at this spot puts the caret at 5, as
    // mouseFocusPlacesTheCaret checks.
    form_->Edit4->setCursorPosition(0);
    Type("abc");
    Click(form_->Edit4, QPoint(form_->Edit4->width() - 4, form_->Edit4->height() / 2));

    QCOMPARE(boxes.messages, QStringList({Humidity}));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("abc"));
    QCOMPARE(edit4Entered.count, 0);
    QCOMPARE(form_->Edit4->cursorPosition(), 0);
    QVERIFY(!form_->Edit4->hasSelectedText());
}

// T and H in the list names stand for the two messages in the order they open. In the rows that
// show messages, the last one names the field that ends with the focus: T, H, H ends in Edit2 and
// T, H, T in Edit4. Where one field is wrong, selectedAfter is false if the focus was already
// there, since the command then leaves caret and selection alone, and true if the focus had to be
// brought there.
void MainWindowTest::messageSequences_data() {
    QTest::addColumn<QString>("humidity");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<bool>("selectedAfter");

    const QString badH = "150", badT = "-1", goodH = "50", goodT = "25";
    const QStringList T{Temperature}, H{Humidity};
    const QStringList THH{Temperature, Humidity, Humidity};
    const QStringList THT{Temperature, Humidity, Temperature};
    QTest::newRow("both, Edit2") << badH << badT << "Edit2" << THH << "Edit2" << true;
    // The row names are built from the control's name, which keeps them distinct and lets one row
    // be run by itself.
    for (const char* focus : {"Edit4", "Edit3", "BitBtn1"})
        QTest::addRow("both, %s", focus) << badH << badT << focus << THT << "Edit4" << true;
    QTest::newRow("temperature, Edit2") << goodH << badT << "Edit2" << T << "Edit4" << true;
    QTest::newRow("temperature, Edit4") << goodH << badT << "Edit4" << T << "Edit4" << false;
    for (const char* focus : {"Edit3", "BitBtn1"})
        QTest::addRow("temperature, %s", focus) << goodH << badT << focus << T << "Edit4" << true;
    QTest::newRow("humidity, Edit2") << badH << goodT << "Edit2" << H << "Edit2" << false;
    QTest::newRow("humidity, Edit4") << badH << goodT << "Edit4" << H << "Edit2" << true;
    for (const char* focus : {"Edit3", "BitBtn1"})
        QTest::addRow("humidity, %s", focus) << badH << goodT << focus << H << "Edit2" << true;
    // With both fields right, no message opens and the focus stays where it was.
    for (const char* focus : {"Edit2", "Edit4", "Edit3", "BitBtn1"})
        QTest::addRow("neither, %s", focus)
            << goodH << goodT << focus << QStringList() << focus << false;
}

// With a field's text changed behind the focus (as a new decimal mark does), the
// calculate command shows the designed sequences. Each box is answered with Enter.
void MainWindowTest::messageSequences() {
    QFETCH(QString, humidity);
    QFETCH(QString, temperature);
    QFETCH(QString, focus);
    QFETCH(QString, focusAfter);
    QFETCH(bool, selectedAfter);

    auto* focused = form_->findChild<QWidget*>(focus);
    // Before the texts are changed: moving the focus out of a field that already held a wrong text
    // would open a message too early.
    PlaceFocus(focused);
    form_->Edit2->setText(humidity);
    form_->Edit4->setText(temperature);
    // A caret in the middle and nothing selected, to see whether the command selects.
    for (QLineEdit* field : {form_->Edit2, form_->Edit4})
        field->setCursorPosition(1);

    // Created after the setup, so it answers and records just what the command shows.
    BoxAnswerer boxes;
    Key(Qt::Key_Return);

    QTEST(boxes.messages, "messages");
    // The messages come one after another; a second box opened on top of the first would make this
    // 2.
    QCOMPARE(boxes.MostAtOnce(), boxes.messages.isEmpty() ? 0 : 1);
    QTRY_VERIFY(form_->isActiveWindow());
    auto* after = form_->findChild<QWidget*>(focusAfter);
    QCOMPARE(QApplication::focusWidget(), after);
    QCOMPARE(vantrel::InputsValid, boxes.messages.isEmpty());
    // 13.85 is the result for 50 and 25. After a message the designed text must still be there.
    QCOMPARE(form_->Edit3->text(),
             boxes.messages.isEmpty() ? QStringLiteral("13.85") : QStringLiteral("-20.35"));
    // A button has no text to select, so the cast gives null and the block is skipped. Edit3 is
    // left out because its caret was not placed above.
    if (auto* field = qobject_cast<QLineEdit*>(after); field && field != form_->Edit3) {
        if (selectedAfter)
            QCOMPARE(Selection(field), field->text());
        else
            QVERIFY2(!field->hasSelectedText() && field->cursorPosition() == 1,
                     "selection changed");
    }
}

void MainWindowTest::decimalMarkChangeMakesBothFieldsInvalid() {
    // First in the function, so that the old value comes back whichever check fails.
    const VariableKept keep("LC_ALL");
    // Typed under ",", then the user's settings change to ".".
    qputenv("LC_ALL", "de_DE.UTF-8");
    // The program is told of the change in the same way as by Qt, through an event sent to the
    // application object. Setting the variable alone would leave DecimalMark as it was.
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &changed);
    QCOMPARE(vantrel::DecimalMark, ',');
    // Valid while the mark is a comma, so the Tab and Shift+Tab below leave both fields without a
    // message.
    Type("50,5");
    Key(Qt::Key_Tab);
    Type("20,5");
    // Back to Edit2, so the command starts from there and must give the same sequence as the row
    // "both, Edit2" of messageSequences.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);

    qputenv("LC_ALL", "C");
    QCoreApplication::sendEvent(qApp, &changed);
    QCOMPARE(vantrel::DecimalMark, '.');
    // The change of mark leaves typed texts alone. It is the new mark that makes them wrong, with
    // no focus change to reveal it before the command runs.
    QCOMPARE(form_->Edit2->text(), QStringLiteral("50,5"));
    QCOMPARE(form_->Edit4->text(), QStringLiteral("20,5"));

    BoxAnswerer boxes;
    Key(Qt::Key_Return);
    QCOMPARE(boxes.messages, QStringList({Temperature, Humidity, Humidity}));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(Selection(form_->Edit2), QStringLiteral("50,5"));
}

void MainWindowTest::waysToClickTheButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clicks");

    // An int, not the enum: Qt Test requires the streamed type to match the column's type.
    const int none = Qt::NoModifier;
    QTest::newRow("Return in Edit2") << "Edit2" << int(Qt::Key_Return) << none << true;
    // A real keypad Enter carries KeypadModifier, which must not count as a modifier here, whereas
    // Shift, Ctrl and Alt each stop Return from clicking.
    QTest::newRow("keypad Enter in Edit4")
        << "Edit4" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Return in Edit3") << "Edit3" << int(Qt::Key_Return) << none << true;
    QTest::newRow("Return on the button") << "BitBtn1" << int(Qt::Key_Return) << none << true;
    QTest::newRow("Space on the button") << "BitBtn1" << int(Qt::Key_Space) << none << true;
    QTest::newRow("Alt+C in Edit2") << "Edit2" << int(Qt::Key_C) << int(Qt::AltModifier) << true;
    QTest::newRow("Alt+C in Edit3") << "Edit3" << int(Qt::Key_C) << int(Qt::AltModifier) << true;
    // The bare letter works while the button has the focus. In Edit4 the same key is ordinary
    // text, as a later row shows.
    QTest::newRow("C on the button") << "BitBtn1" << int(Qt::Key_C) << none << true;
    QTest::newRow("Shift+C on the button")
        << "BitBtn1" << int(Qt::Key_C) << int(Qt::ShiftModifier) << true;
    QTest::newRow("C in Edit4 is typed") << "Edit4" << int(Qt::Key_C) << none << false;
    QTest::newRow("Shift+Return") << "Edit2" << int(Qt::Key_Return) << int(Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Ctrl+Return") << "Edit2" << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                 << false;
    QTest::newRow("Alt+Return") << "Edit2" << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Esc") << "Edit2" << int(Qt::Key_Escape) << none << false;
    QTest::newRow("Esc on the button") << "BitBtn1" << int(Qt::Key_Escape) << none << false;
}

void MainWindowTest::waysToClickTheButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clicks);

    // Valid texts first, so that placing the focus raises no message; 65 and 18 give the 11.32
    // expected below.
    form_->Edit2->setText(QStringLiteral("65"));
    form_->Edit4->setText(QStringLiteral("18"));
    auto* focused = form_->findChild<QWidget*>(focus);
    PlaceFocus(focused);
    // A text that no calculation can produce, so any click shows as a change.
    form_->Edit3->setText(QStringLiteral("unchanged"));

    Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // At once, and with no click still to come: Qt's animated click would hold the button
    // down until its timer clicked, and whatever was queued is delivered now.
    QCOMPARE(form_->Edit3->text(), clicks ? QStringLiteral("11.32") : QStringLiteral("unchanged"));
    QVERIFY(!form_->BitBtn1->isDown());
    // A click that had been queued would run here, and the second comparison would see it in the
    // rows that expect none.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form_->Edit3->text(), clicks ? QStringLiteral("11.32") : QStringLiteral("unchanged"));
    QCOMPARE(QApplication::focusWidget(), focused); // no click moved the focus
}

// Window activation, menus and shortcuts move no focus: no check runs, whatever the
// field holds.
void MainWindowTest::noCheckOnActivationOrShortcuts() {
    BoxAnswerer boxes;
    // A wrong text, so that any check would open a message.
    Type("abc");
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    other.activateWindow();
    // Waits until the other window is really active. Without that the main window might never lose
    // activation, and the test would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    // Coming back by activation is not an entry by Tab: nothing gets selected and the caret stays
    // at 3.
    QCOMPARE(Selection(form_->Edit2), QString()); // typing left the caret after "abc"
    QCOMPARE(form_->Edit2->cursorPosition(), 3);
    // Alt tapped: the menu bar takes the keyboard, which leaves no field.
    Key(Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), form_->MainMenu1);

    QVERIFY(boxes.messages.isEmpty());
    QCOMPARE(form_->Edit2->text(), QStringLiteral("abc"));
}

// An error that escapes a handler is shown with the title and a stop icon, and the
// program goes on.
void MainWindowTest::escapedErrorIsShownAndTheLoopGoesOn() {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The lambda writes to the locals above by reference, so they are declared first. It reads the
    // box before pressing Return, which closes it and lets the program continue.
    const WhenBoxOpens<QMessageBox> answer([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        icon = box.icon();
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });

    // A handler that fails on purpose: only this test can reach it. The error is also
    // written to the program's standard error, where scripts watching the program see it.
    QTest::ignoreMessage(QtWarningMsg, "Vantrel: error: Broken handler");
    QTimer failing;
    failing.setSingleShot(true);
    // The exception leaves the slot inside the event loop that QTRY_VERIFY2 runs while it waits,
    // so it passes through the application's event handling as in the running program.
    connect(&failing, &QTimer::timeout, this, [] { throw std::runtime_error("Broken handler"); });
    failing.start(0);
    QTRY_VERIFY2(answer.acted == 1, "the error box never opened");
    QCOMPARE(caption, QStringLiteral("Vantrel"));
    QCOMPARE(text, QStringLiteral("Broken handler"));
    QCOMPARE(icon, QMessageBox::Critical);

    // The window is active again and still works.
    QTRY_VERIFY(form_->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    Key(Qt::Key_Return);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-20.35"));
    // Typing and leaving the field show that input and focus rules still work after the error.
    Type("65");
    Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit4);
}

void MainWindowTest::closingRunsNoCheck() {
    BoxAnswerer boxes;
    Type("abc");
    // Queued, so the window closes once the event loop below is running, as when a user closes it.
    // With "abc" in the field, a check on closing would open a message.
    QTimer::singleShot(0, this, [this] { Window()->close(); });
    const int exitCode = windowtests::ExecWithin(10000);
    QCOMPARE(exitCode, 0);
    QVERIFY(boxes.messages.isEmpty());
    QVERIFY(ProgramEnding());
}

// Told to end while a message is open: the message closes, no further message opens, and
// the calculate command runs to its end without a result.
void MainWindowTest::quitWhileAMessageIsOpen() {
    // Both texts are wrong, which from Edit2 would normally give three messages: temperature,
    // humidity, humidity. The single one expected below shows that quitting cuts the sequence
    // short.
    form_->Edit2->setText(QStringLiteral("150"));
    form_->Edit4->setText(QStringLiteral("-1"));
    BoxAnswerer boxes;
    boxes.onOpen = [](TMessageForm&) { QCoreApplication::quit(); };
    // The key press doesn't return while the message is open, so it is made from inside the event
    // loop that quit() is to end.
    QTimer::singleShot(0, this, [this] { Key(Qt::Key_Return); });
    const int exitCode = windowtests::ExecWithin(10000);
    QCOMPARE(boxes.messages, QStringList({Temperature}));
    QCOMPARE(exitCode, 0);
    QCOMPARE(form_->Edit3->text(), QStringLiteral("-20.35"));
    // The command was cut short, yet it must not leave the inputs marked as valid.
    QVERIFY(!vantrel::InputsValid);
}

// A request for the platforms is answered before the application object is created, since Qt picks
// its platform at that point. The meta-object passed along holds the names of the test slots.
int main(int argc, char** argv) {
    if (windowtests::PlatformsAsked(argc, argv))
        return windowtests::ListPlatforms(MainWindowTest::staticMetaObject);
    // Must exist before the tests create any widget. It is the program's own class, not a plain
    // QApplication, so the tests run with its event handling.
    Application application(argc, argv);
    SetApplicationTitle(QStringLiteral("Vantrel"));
    MainWindowTest test;
    // The exit code is the number of failed tests, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
