#include "windows/LogoMain.h"

#include "ProgramInfo.h"
#include "app/boxes/BoxPlacement.h"
#include "app/boxes/MessageBox.h"
#include "app/program/ProgramState.h"
#include "core/Calculation.h"
#include "resources/Art.h"
#include "resources/PictureBox.h"
#include "windows/About.h"
#include "windows/BitButton.h"
#include "windows/ControlFocus.h"
#include "windows/EditCommands.h"
#include "windows/EntryField.h"
#include "windows/MenuLetters.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <cmath>

namespace {

// The window as designed, in pixels at 96 dpi.
constexpr QPoint DesignedPosition(323, 226);
constexpr QSize ClientSize(423, 212);

const QColor Purple(128, 0, 128);
const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// The designed place, unless that would leave part of the window off the screen (a large
// scale factor on a small screen): then moved just enough to fit. At a fractional scale
// the screen's size in Qt's pixels is rounded, and so are the window's place and size in
// the screen's own pixels: the window is counted a little larger to allow for that.
QPoint DesignedPlaceOnScreen(QSize size, const QScreen& screen) {
    const qreal scale = screen.devicePixelRatio();
    const int allowance = scale == std::floor(scale) ? 0 : int(std::ceil(0.5 + 1 / scale));
    return KeptInside(DesignedPosition, size + QSize(allowance, allowance),
                      screen.availableGeometry());
}

QFont ComicSans(int pixelHeight) {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Labels are transparent, so the picture shows through, and sized to their text in the
// font we actually have; the left and top are the designed ones.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ComicSans(13));
    SetColour(label, QPalette::WindowText, Navy);
    const QFontMetrics metrics(label->font());
    label->setGeometry(QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height())));
    return label;
}

EntryField* MakeField(QWidget* parent, const char* name, const QString& text, const QRect& place,
                      const QColor& textColour) {
    auto* field = new EntryField(text, parent);
    field->setObjectName(QLatin1String(name));
    field->setFont(ComicSans(16));
    SetColour(field, QPalette::Text, textColour);
    field->setGeometry(place);
    return field;
}

QAction* MakeAction(QObject* owner, const char* name, const QString& caption,
                    const QString& category, const QString& hint, int imageIndex,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setProperty("category", category);
    // The hint is data only: no status line or tooltip ever shows it.
    action->setStatusTip(hint);
    action->setProperty("imageIndex", imageIndex);
    const QPalette colours = QApplication::palette();
    action->setIcon(MenuImages().Icon(imageIndex, colours.color(QPalette::Light),
                                      colours.color(QPalette::Dark)));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

TLogoAppForm::TLogoAppForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // The icon, the glyphs and the menu's images are read meanwhile on a thread of their
    // own, while the window loads its fonts.
    ReadArtAhead();
    setObjectName(QStringLiteral("LogoAppForm"));
    setWindowTitle(QLatin1String(ProgramName));

    // The window's own font is for its controls; the menu keeps the desktop's.
    auto* client = new QWidget(this);
    client->setFont(ComicSans(13));
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    SetColour(client, QPalette::Window, Purple);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    CreateControls(client);
    // The window's own icon, which the taskbar shows; not the application's, which the
    // dialog-framed boxes would otherwise show too.
    setWindowIcon(ProgramIcon());
    focus_ = new ControlFocus(this, [](QWidget* control, Qt::FocusReason reason) {
        if (auto* field = dynamic_cast<EntryField*>(control))
            field->Enter(reason);
    });
    focus_->SetExitHandler(Edit2, [this] { Edit2Exit(); });
    focus_->SetExitHandler(Edit4, [this] { Edit4Exit(); });
    ConnectCommands();
    CreateActions();
    CreateMenu();

    setFixedSize(sizeHint());
    move(DesignedPlaceOnScreen(size(), *screen()));
    focus_->Start(Edit2);

    // The About box comes after the main window, hidden until Help, About... shows it.
    AboutBox = new TAboutBox(this);
}

TLogoAppForm::~TLogoAppForm() = default;

// Created in drawing order, back to front.
void TLogoAppForm::CreateControls(QWidget* client) {
    Image1 = new PictureBox(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    // Its header now; the picture decodes and stretches meanwhile on a thread of its own,
    // for the first paint to take.
    Image1->SetPicture(MainPicture());
    Image1->StretchAhead();

    Label1 = MakeLabel(client, "Label1", QStringLiteral("%HR:"), {48, 24});
    Label2 = MakeLabel(client, "Label2", QStringLiteral("Température"), {8, 48});
    Label3 = MakeLabel(client, "Label3", QStringLiteral("Point de rosée calculé"), {168, 24});
    Label4 = MakeLabel(client, "Label4", QStringLiteral("de l'air:"), {32, 64});

    Edit2 = MakeField(client, "Edit2", QStringLiteral("20"), {88, 16, 73, 31}, Green);
    SetColour(Edit2, QPalette::Base, White);
    Edit3 = MakeField(client, "Edit3", QStringLiteral("-20.35"), {200, 48, 73, 31}, Red);
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    Edit4 = MakeField(client, "Edit4", QStringLiteral("0"), {88, 48, 73, 31}, Green);

    BitBtn1 = new BitButton(QStringLiteral("&Calculez"), client);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(ComicSans(13));
    SetColour(BitBtn1, QPalette::ButtonText, Navy);
    BitBtn1->setGeometry(72, 88, 89, 33);
    BitBtn1->setDefault(true);
    const ButtonGlyphs glyphs = CalculatorGlyphs();
    BitBtn1->SetGlyphs(glyphs.normal, glyphs.disabled);

    // What a screen reader speaks: each field by its label.
    Edit2->setAccessibleName(QStringLiteral("%HR"));
    Edit4->setAccessibleName(QStringLiteral("Température de l'air"));
    Edit3->setAccessibleName(QStringLiteral("Point de rosée calculé"));
    Image1->setAccessibleName(QLatin1String(ProgramName));

    setTabOrder(Edit2, Edit4);
    setTabOrder(Edit4, BitBtn1);
    setTabOrder(BitBtn1, Edit3);
}

void TLogoAppForm::ConnectCommands() {
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Enter anywhere clicks the default button, without moving the focus to it.
    for (const QKeySequence& enter : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                      QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(enter, this);
        connect(shortcut, &QShortcut::activated, BitBtn1, &QPushButton::click);
    }
}

void TLogoAppForm::CreateActions() {
    const QString edit = QStringLiteral("Edit");
    EditCut1 = MakeAction(this, "EditCut1", QStringLiteral("Cu&t"), edit,
                          QStringLiteral("Cut|Cuts the selection and puts it on the Clipboard"), 0,
                          QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCopy1 = MakeAction(this, "EditCopy1", QStringLiteral("&Copy"), edit,
                           QStringLiteral("Copy|Copies the selection and puts it on the Clipboard"),
                           1, QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste1 = MakeAction(this, "EditPaste1", QStringLiteral("&Paste"), edit,
                            QStringLiteral("Paste|Inserts Clipboard contents"), 2,
                            QKeySequence(Qt::CTRL | Qt::Key_V));
    HelpAbout1 = MakeAction(
        this, "HelpAbout1", QStringLiteral("&About..."), QStringLiteral("Help"),
        QStringLiteral("About|Displays program information, version number, and copyright"), -1,
        QKeySequence());
    addActions({EditCut1, EditCopy1, EditPaste1, HelpAbout1});
    const auto target = [this] { return EditTarget(); };
    editCommands_ = new EditCommands(this, target, EditCut1, EditCopy1, EditPaste1);
    connect(HelpAbout1, &QAction::triggered, this, [this] { HelpAbout1Execute(); });
}

void TLogoAppForm::CreateMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->menuAction()->setStatusTip(QStringLiteral("Edit commands"));
    Edit1->addActions({EditCut1, EditCopy1, EditPaste1});
    connect(Edit1, &QMenu::aboutToShow, editCommands_, &EditCommands::UpdateStates);
    new MenuLetters(Edit1);

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->menuAction()->setStatusTip(QStringLiteral("Help topics"));
    Help1->addAction(HelpAbout1);
    new MenuLetters(Help1);

    for (QMenu* menu : {Edit1, Help1}) {
        menu->setToolTipsVisible(false);
        connect(menu, &QMenu::aboutToHide, focus_, [this] { focus_->MenuClosed(MainMenu1); });
    }
}

EntryField* TLogoAppForm::EditTarget() const {
    QWidget* focused = focusWidget();
    if (focused == MainMenu1)
        focused = focus_->Entered();
    for (EntryField* field : {Edit2, Edit3, Edit4})
        if (focused == field)
            return field;
    return nullptr;
}

void TLogoAppForm::HelpAbout1Execute() {
    AboutBox->ShowModal();
}

void TLogoAppForm::Edit2Exit() {
    vantrel::CheckHumidity(*this);
}

void TLogoAppForm::Edit4Exit() {
    vantrel::CheckTemperature(*this);
}

void TLogoAppForm::BitBtn1Click() {
    if (!vantrel::CheckBoth(*this))
        return;
    const vantrel::Calculation calculation = vantrel::Calculate(
        FieldText(vantrel::InputField::Humidity), FieldText(vantrel::InputField::Temperature));
    Edit3->setText(QString::fromLatin1(calculation.dewPoint.c_str()));
}

EntryField* TLogoAppForm::Field(vantrel::InputField field) const {
    return field == vantrel::InputField::Humidity ? Edit2 : Edit4;
}

// The core reads single-byte text; a character beyond Latin-1 becomes '?', which no
// number contains.
std::string TLogoAppForm::FieldText(vantrel::InputField field) {
    return Field(field)->text().toLatin1().toStdString();
}

void TLogoAppForm::ShowMessage(const std::string& message) {
    ShowMessageBox(QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())));
}

void TLogoAppForm::FocusField(vantrel::InputField field) {
    focus_->FocusControl(Field(field));
}

// Closing asks nothing and moves no focus: it only asks the application to end, which
// then closes the windows.
void TLogoAppForm::closeEvent(QCloseEvent* event) {
    focus_->Stop();
    if (ProgramEnding()) {
        event->accept();
        return;
    }
    event->ignore();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
