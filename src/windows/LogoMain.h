#pragma once

#include "core/InputChecks.h"

#include <QMainWindow>

class BitButton;
class TAboutBox;
class ControlFocus;
class EditCommands;
class EntryField;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;

// The main window: two entry fields for humidity and temperature, a read-only field for
// the dew point, four labels, the "Calculez" button and the picture behind them all.
class TLogoAppForm : public QMainWindow, public vantrel::InputWindow {
    Q_OBJECT

public:
    explicit TLogoAppForm(QWidget* parent = nullptr);
    ~TLogoAppForm() override;

    // Focus-leave handlers of the two input fields: the input checks.
    void Edit2Exit();
    void Edit4Exit();
    // The calculate command.
    void BitBtn1Click();
    // Help, About...: the About box, modally.
    void HelpAbout1Execute();

    // What the input checks need of the window.
    std::string FieldText(vantrel::InputField field) override;
    void ShowMessage(const std::string& message) override;
    void FocusField(vantrel::InputField field) override;

    PictureBox* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    EntryField* Edit2;
    EntryField* Edit3;
    EntryField* Edit4;
    BitButton* BitBtn1;

    QMenuBar* MainMenu1;
    QMenu* Edit1;
    QMenu* Help1;
    QAction* EditCut1;
    QAction* EditCopy1;
    QAction* EditPaste1;
    QAction* HelpAbout1;

    // Owned by the main window, made hidden right after it.
    TAboutBox* AboutBox;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(QWidget* client);
    void ConnectCommands();
    void CreateActions();
    void CreateMenu();
    // The entry field the edit commands act on: the focused one, or the one entered
    // before the menu bar took the keyboard; none when the button has the focus.
    EntryField* EditTarget() const;
    EntryField* Field(vantrel::InputField field) const;

    ControlFocus* focus_;
    EditCommands* editCommands_;
};
