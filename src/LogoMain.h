#pragma once

#include "InputChecks.h"

#include <QMainWindow>

class BitButton;
class ControlFocus;
class EntryField;
class QLabel;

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

    // What the input checks need of the window.
    std::string FieldText(vantrel::InputField field) override;
    void ShowMessage(const std::string& message) override;
    void FocusField(vantrel::InputField field) override;

    QWidget* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    EntryField* Edit2;
    EntryField* Edit3;
    EntryField* Edit4;
    BitButton* BitBtn1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls(QWidget* client);
    void ConnectCommands();
    EntryField* Field(vantrel::InputField field) const;

    ControlFocus* focus_;
};

extern TLogoAppForm* LogoAppForm;
