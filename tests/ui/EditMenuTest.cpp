// The Edit and Help menus and their commands: the enabled states, the shortcuts the menu
// owns, the clipboard round trips, the menu letters. Menus are opened by mouse and key on
// a real X server; the shortcuts also run offscreen.

#include "MessageTexts.h"
#include "ModalBoxes.h"
#include "ProgramWindowsFixture.h"
#include "TestPlatforms.h"
#include "WindowSystem.h"
#include "app/program/Application.h"
#include "windows/About.h"
#include "windows/BitButton.h"
#include "windows/EntryField.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QtTest>
#include <memory>

using windowtests::BoxAnswerer;

namespace {

const QString& Humidity = windowtests::HumidityMessage;

// Counts the presses of letter keys that reach a widget (the modifiers a test presses
// on the way do not count).
class KeyCounter : public QObject {
public:
    explicit KeyCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key >= Qt::Key_A && key <= Qt::Key_Z)
                ++count;
        }
        return false;
    }
};

enum class Clipboard { Text, Empty, Picture };

void SetClipboard(Clipboard content) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (content) {
    case Clipboard::Text:
        clipboard->setText(QStringLiteral("42"));
        break;
    case Clipboard::Empty:
        clipboard->clear();
        break;
    case Clipboard::Picture: {
        auto* data = new QMimeData;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        clipboard->setMimeData(data);
        break;
    }
    }
}

} // namespace

class EditMenuTest : public windowtests::ProgramWindowsFixture {
    Q_OBJECT
    Q_CLASSINFO("statesWhenTheMenuOpens", "xcb: menus are opened by mouse on a real X server")
    Q_CLASSINFO("statesAreNotRecomputedWhileOpen",
                "xcb: menus are opened by mouse on a real X server")
    Q_CLASSINFO("menuLetters", "xcb: menus are opened by mouse on a real X server")
    Q_CLASSINFO("middleClickPastesNothing", "xcb: needs X11's primary selection")
    Q_CLASSINFO("menusRunNoCheckButLeavingTheFieldDoes",
                "xcb: menus are opened by mouse on a real X server")
    Q_CLASSINFO("aMegabyteIsHeldWholeAndChecked",
                "offscreen: the field's and the checks' own work, the same on every platform")
    Q_CLASSINFO("accessibleNames", "offscreen: names only, the same on every platform")

private slots:
    void init();
    void cleanup();
    void menusAsDesigned();
    void statesWhenTheMenuOpens_data();
    void statesWhenTheMenuOpens();
    void statesAreNotRecomputedWhileOpen();
    void menuLetters();
    void shortcuts_data();
    void shortcuts();
    void pasteTakesTheFirstLine_data();
    void pasteTakesTheFirstLine();
    void cutThenLeaveRunsTheCheck();
    void ctrlShiftCReachesTheField();
    void middleClickPastesNothing();
    void menusRunNoCheckButLeavingTheFieldDoes();
    void aMegabyteIsHeldWholeAndChecked();
    void accessibleNames();

private:
    // Real keys from the X server, handled by the time it returns.
    bool XKeys(const QStringList& keys) const { return windowtests::XKeys(Window(), keys); }
    // Opens the Edit menu by a click on its caption; false if it did not open.
    bool OpenEditMenuByMouse() const;
    // The states the Edit menu shows: Cut, Copy, Paste, and About in the Help menu.
    QList<bool> States() const;
    void PlaceFocusAndSelection(const QString& where) const;
};

void EditMenuTest::init() {
    SKIP_WHERE_THE_TEST_DOES_NOT_RUN();
    OpenWindows();
}

void EditMenuTest::cleanup() {
    CloseWindows();
}

// "Edit2 all" (the start), "Edit2 caret", "Edit3 all", "BitBtn1": the control named
// entered as a user enters it, then the selection.
void EditMenuTest::PlaceFocusAndSelection(const QString& where) const {
    PlaceFocus(form_->findChild<QWidget*>(where.section(QLatin1Char(' '), 0, 0)));
    if (where == "Edit2 caret")
        form_->Edit2->setCursorPosition(1);
    else if (where == "Edit3 all")
        form_->Edit3->selectAll();
}

bool EditMenuTest::OpenEditMenuByMouse() const {
    QMenuBar* bar = form_->MainMenu1;
    Click(bar, bar->actionGeometry(form_->Edit1->menuAction()).center());
    return QTest::qWaitFor([this] { return form_->Edit1->isVisible(); });
}

QList<bool> EditMenuTest::States() const {
    return {form_->EditCut1->isEnabled(), form_->EditCopy1->isEnabled(),
            form_->EditPaste1->isEnabled(), form_->HelpAbout1->isEnabled()};
}

void EditMenuTest::menusAsDesigned() {
    QMenuBar* bar = form_->MainMenu1;
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    QStringList captions;
    for (const QAction* item : bar->actions())
        captions << item->text();
    QCOMPARE(captions, QStringList({"&Edit", "&Help"}));
    QCOMPARE(form_->Edit1->menuAction()->statusTip(), QStringLiteral("Edit commands"));
    QCOMPARE(form_->Help1->menuAction()->statusTip(), QStringLiteral("Help topics"));
    QCOMPARE(form_->Edit1->actions(),
             QList<QAction*>({form_->EditCut1, form_->EditCopy1, form_->EditPaste1}));
    QCOMPARE(form_->Help1->actions(), QList<QAction*>({form_->HelpAbout1}));

    const struct {
        QAction* action;
        QString caption, category, shortcutText, hint;
        int imageIndex;
    } actions[] = {
        {form_->EditCut1, "Cu&t", "Edit", "Ctrl+X",
         "Cut|Cuts the selection and puts it on the Clipboard", 0},
        {form_->EditCopy1, "&Copy", "Edit", "Ctrl+C",
         "Copy|Copies the selection and puts it on the Clipboard", 1},
        {form_->EditPaste1, "&Paste", "Edit", "Ctrl+V", "Paste|Inserts Clipboard contents", 2},
        {form_->HelpAbout1, "&About...", "Help", "",
         "About|Displays program information, version number, and copyright", -1},
    };
    for (const auto& expected : actions) {
        QCOMPARE(expected.action->text(), expected.caption);
        QCOMPARE(expected.action->property("category").toString(), expected.category);
        QCOMPARE(expected.action->shortcut().toString(QKeySequence::NativeText),
                 expected.shortcutText);
        QCOMPARE(expected.action->statusTip(), expected.hint);
        QVERIFY(expected.action->toolTip() != expected.hint); // hints are never tooltips
        QCOMPARE(expected.action->property("imageIndex").toInt(), expected.imageIndex);
    }
    QVERIFY(!form_->Edit1->toolTipsVisible());
}

void EditMenuTest::statesWhenTheMenuOpens_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("clipboard");
    QTest::addColumn<QList<bool>>("states"); // Cut, Copy, Paste, About

    const int text = int(Clipboard::Text), empty = int(Clipboard::Empty),
              picture = int(Clipboard::Picture);
    QTest::newRow("selection, text") << "Edit2 all" << text << QList<bool>{true, true, true, true};
    QTest::newRow("selection, empty")
        << "Edit2 all" << empty << QList<bool>{true, true, false, true};
    QTest::newRow("caret only, picture")
        << "Edit2 caret" << picture << QList<bool>{false, false, false, true};
    QTest::newRow("caret only, text")
        << "Edit2 caret" << text << QList<bool>{false, false, true, true};
    QTest::newRow("read-only result selected")
        << "Edit3 all" << text << QList<bool>{true, true, true, true};
    QTest::newRow("button") << "BitBtn1" << text << QList<bool>{false, false, false, true};
}

void EditMenuTest::statesWhenTheMenuOpens() {
    QFETCH(QString, focus);
    QFETCH(int, clipboard);
    BoxAnswerer messages;
    PlaceFocusAndSelection(focus);
    QWidget* focused = QApplication::focusWidget();
    SetClipboard(Clipboard(clipboard));

    QVERIFY2(OpenEditMenuByMouse(), "the Edit menu did not open");
    QTEST(States(), "states");
    // The first Esc closes the drop-down, the second leaves the menu bar.
    QVERIFY(XKeys({"Escape"}));
    QVERIFY(XKeys({"Escape"}));
    QTRY_VERIFY(!form_->Edit1->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QVERIFY(messages.messages.isEmpty()); // opening a menu runs no check
}

// The states are those of the moment the menu opened; the command itself looks again.
void EditMenuTest::statesAreNotRecomputedWhileOpen() {
    SetClipboard(Clipboard::Empty);
    QVERIFY2(OpenEditMenuByMouse(), "the Edit menu did not open");
    QCOMPARE(States(), QList<bool>({true, true, false, true}));
    form_->Edit2->deselect();
    SetClipboard(Clipboard::Text);
    // What the X server tells of the clipboard's new owner has reached the program.
    QVERIFY(windowtests::SyncWithWindowSystem(Window()));
    QVERIFY(form_->EditCut1->isEnabled());
    QVERIFY(!form_->EditPaste1->isEnabled());
    // Chosen now, Cut finds nothing selected and does nothing.
    QTest::mouseClick(form_->Edit1->windowHandle(), Qt::LeftButton, {},
                      form_->Edit1->actionGeometry(form_->EditCut1).center());
    QTRY_VERIFY(!form_->Edit1->isVisible());
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));
}

void EditMenuTest::menuLetters() {
    // Alt+E, C with "20" selected copies it.
    SetClipboard(Clipboard::Empty);
    QVERIFY(XKeys({"alt+e"}));
    QTRY_VERIFY(form_->Edit1->isVisible());
    QVERIFY(XKeys({"c"}));
    QTRY_VERIFY(!form_->Edit1->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);

    // Alt+E, T with only a caret: Cut is greyed, so the menu closes and nothing runs.
    form_->Edit2->setCursorPosition(2);
    QVERIFY(XKeys({"alt+e"}));
    QTRY_VERIFY(form_->Edit1->isVisible());
    QVERIFY(!form_->EditCut1->isEnabled());
    QVERIFY(XKeys({"t"}));
    QTRY_VERIFY(!form_->Edit1->isVisible());
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));
    QVERIFY(XKeys({"Escape"})); // out of the menu bar, as after any closed menu

    // Alt+H, A opens the About box; Enter closes it.
    const windowtests::WhenBoxOpens<TAboutBox> closeAbout(
        [](TAboutBox& about) { QTest::keyClick(about.windowHandle(), Qt::Key_Return); });
    QVERIFY(XKeys({"alt+h"}));
    QTRY_VERIFY(form_->Help1->isVisible());
    QVERIFY(XKeys({"a"}));
    QTRY_VERIFY2(closeAbout.acted == 1, "the About box did not open");
    QTRY_VERIFY(form_->AboutBox->isHidden());
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
}

void EditMenuTest::shortcuts_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("fieldAfter"); // the focused field's text, or "-" for none
    QTest::addColumn<QString>("clipboardAfter");

    const int text = int(Clipboard::Text), empty = int(Clipboard::Empty);
    const int X = Qt::Key_X, C = Qt::Key_C, V = Qt::Key_V;
    QTest::newRow("copy") << "Edit2 all" << text << C << "20"
                          << "20";
    QTest::newRow("cut") << "Edit2 all" << text << X << ""
                         << "20";
    QTest::newRow("paste over the selection") << "Edit2 all" << text << V << "42"
                                              << "42";
    QTest::newRow("paste at the caret") << "Edit2 caret" << text << V << "2420"
                                        << "42";
    QTest::newRow("copy, nothing selected") << "Edit2 caret" << text << C << "20"
                                            << "42";
    QTest::newRow("cut, nothing selected") << "Edit2 caret" << text << X << "20"
                                           << "42";
    QTest::newRow("paste, empty clipboard") << "Edit2 caret" << empty << V << "20"
                                            << "";
    QTest::newRow("copy the result") << "Edit3 all" << text << C << "-20.35"
                                     << "-20.35";
    QTest::newRow("cut the result") << "Edit3 all" << text << X << "-20.35"
                                    << "42";
    QTest::newRow("paste on the result") << "Edit3 all" << text << V << "-20.35"
                                         << "42";
    QTest::newRow("copy on the button") << "BitBtn1" << text << C << "-"
                                        << "42";
    QTest::newRow("cut on the button") << "BitBtn1" << text << X << "-"
                                       << "42";
    QTest::newRow("paste on the button") << "BitBtn1" << text << V << "-"
                                         << "42";
}

void EditMenuTest::shortcuts() {
    QFETCH(QString, focus);
    QFETCH(int, clipboard);
    QFETCH(int, key);
    QFETCH(QString, fieldAfter);
    BoxAnswerer messages;
    PlaceFocusAndSelection(focus);
    QWidget* focused = QApplication::focusWidget();
    SetClipboard(Clipboard(clipboard));
    KeyCounter reachedTheControl(focused);

    Key(Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(reachedTheControl.count, 0); // the menu used the key up, whatever it did
    if (auto* field = qobject_cast<QLineEdit*>(focused))
        QCOMPARE(field->text(), fieldAfter);
    QCOMPARE(form_->Edit2->text(), focus.startsWith("Edit2") ? fieldAfter : QStringLiteral("20"));
    QTEST(QGuiApplication::clipboard()->text(), "clipboardAfter");
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(messages.messages.isEmpty()); // pasted text is checked only on leaving
}

// Paste, however it is asked for, inserts the clipboard's text up to its first line break,
// over the selection ("20", all selected at start); a text that starts with a line break
// pastes nothing. Anything else stays as it is, for the check to judge.
void EditMenuTest::pasteTakesTheFirstLine_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("fieldAfter");
    const QList<QPair<QString, QString>> texts = {
        {"42\n", "42"}, {"42\r\n", "42"}, {"42\r", "42"},   {"42\n7\n", "42"},
        {"\n42", "20"}, {"\r\n", "20"},   {"4\t2", "4\t2"}, {" 42 ", " 42 "},
    };
    for (const char* how : {"Ctrl+V", "Shift+Insert", "Edit, Paste", "the field's own menu"})
        for (const auto& [text, after] : texts)
            QTest::addRow("%s: %s", how,
                          qPrintable(QString(text).replace('\n', "\\n").replace('\r', "\\r")))
                << QString::fromLatin1(how) << text << after;
}

void EditMenuTest::pasteTakesTheFirstLine() {
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(clipboard);
    QCOMPARE(form_->Edit2->selectedText(), QStringLiteral("20"));

    if (how == "Ctrl+V") {
        Key(Qt::Key_V, Qt::ControlModifier);
    } else if (how == "Shift+Insert") {
        Key(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == "Edit, Paste") {
        form_->Edit1->aboutToShow();
        form_->EditPaste1->trigger();
    } else {
        const QPoint inside(4, 4);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, inside,
                                  form_->Edit2->mapToGlobal(inside));
        QApplication::sendEvent(form_->Edit2, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = nullptr;
        for (QAction* row : menu->actions())
            if (row->text().startsWith(QStringLiteral("&Paste")))
                paste = row;
        QVERIFY(paste != nullptr);
        paste->trigger();
        menu->close();
    }
    QTEST(form_->Edit2->text(), "fieldAfter");
}

void EditMenuTest::cutThenLeaveRunsTheCheck() {
    BoxAnswerer messages;
    Key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form_->Edit2->text(), QString());
    QVERIFY(messages.messages.isEmpty());
    Key(Qt::Key_Tab);
    QCOMPARE(messages.messages, QStringList({Humidity}));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
}

// Only the exact shortcut belongs to the menu.
void EditMenuTest::ctrlShiftCReachesTheField() {
    SetClipboard(Clipboard::Text);
    KeyCounter reached(form_->Edit2);
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(reached.count, 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));
}

void EditMenuTest::middleClickPastesNothing() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY2(clipboard->supportsSelection(), "the X server offers no primary selection");
    clipboard->setText(QStringLiteral("99"), QClipboard::Selection);
    clipboard->setText(QStringLiteral("42"));
    form_->Edit2->setCursorPosition(2);
    Click(form_->Edit2, QPoint(form_->Edit2->width() - 5, form_->Edit2->height() / 2),
          Qt::MiddleButton);
    QCOMPARE(form_->Edit2->text(), QStringLiteral("20"));
}

// With an invalid humidity in the focused field, the menus run no check; a click on the
// other field while the menu bar has the keyboard still leaves the field, and checks it.
void EditMenuTest::menusRunNoCheckButLeavingTheFieldDoes() {
    BoxAnswerer messages;
    QVERIFY(XKeys({"a", "b", "c"}));
    QCOMPARE(form_->Edit2->text(), QStringLiteral("abc"));
    QVERIFY2(OpenEditMenuByMouse(), "the Edit menu did not open");
    QVERIFY(XKeys({"Escape"}));
    QVERIFY(XKeys({"Escape"}));
    QVERIFY(XKeys({"alt+h"}));
    QTRY_VERIFY(form_->Help1->isVisible());
    QVERIFY(XKeys({"Escape"}));
    QVERIFY(XKeys({"Escape"}));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
    QVERIFY(messages.messages.isEmpty());

    QVERIFY(XKeys({"alt"})); // the menu bar takes the keyboard
    QTRY_COMPARE(QApplication::focusWidget(), form_->MainMenu1);
    Click(form_->Edit4, form_->Edit4->rect().center());
    QTRY_COMPARE(messages.messages, QStringList({Humidity}));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(form_->Edit2->selectedText(), QStringLiteral("abc"));
}

// A megabyte pasted into a field is kept whole and judged by the checks like any text:
// "0." followed by zeros reads as zero, letters are no number.
void EditMenuTest::aMegabyteIsHeldWholeAndChecked() {
    BoxAnswerer messages;
    const QString zeros = QStringLiteral("0.") + QString(1 << 20, QLatin1Char('0'));
    const QString letters(1 << 20, QLatin1Char('x'));
    Key(Qt::Key_Tab); // into the temperature field, its text selected

    QGuiApplication::clipboard()->setText(zeros);
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Edit4->text(), zeros);
    Key(Qt::Key_Tab); // zero is a valid temperature: the focus moves on
    QVERIFY(messages.messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);

    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(letters);
    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form_->Edit4->text().size(), letters.size());
    Key(Qt::Key_Tab);
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(
        messages.messages.first().startsWith(QStringLiteral("This is not a valid Temperature")));
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit4);
    QCOMPARE(form_->Edit4->text(), letters);
}

// Every control has a name a screen reader can speak; the fields are named after their
// labels.
void EditMenuTest::accessibleNames() {
    const struct {
        QWidget* widget;
        QString name;
    } expected[] = {
        {form_->Edit2, QStringLiteral("%HR")},
        {form_->Edit4, QStringLiteral("Température de l'air")},
        {form_->Edit3, QStringLiteral("Point de rosée calculé")},
        {form_->BitBtn1, QStringLiteral("Calculez")},
        {form_->Label1, QStringLiteral("%HR:")},
        {form_->AboutBox->OKButton, QStringLiteral("OK")},
        {form_->AboutBox->Comments, QStringLiteral("For use with windows 9.x / 2000")},
        {form_->AboutBox->ProgramIcon, QStringLiteral("Vantrel")},
    };
    for (const auto& control : expected) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), control.name);
    }
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form_->Edit2);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("20"));
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form_->Edit3);
    QVERIFY(result->state().readOnly);
}

int main(int argc, char** argv) {
    if (windowtests::PlatformsAsked(argc, argv))
        return windowtests::ListPlatforms(EditMenuTest::staticMetaObject);
    Application application(argc, argv);
    SetApplicationTitle(QStringLiteral("Vantrel"));
    EditMenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditMenuTest.moc"
