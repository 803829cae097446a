#include "windows/About.h"

#include "ProgramInfo.h"
#include "app/boxes/BoxPlacement.h"
#include "app/boxes/ModalRun.h"
#include "resources/Art.h"
#include "resources/PictureBox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

constexpr QSize ClientSize(298, 185);

// "MS Sans Serif" 8 points (11 pixels); where the desktop has no such font, DejaVu Sans,
// which Debian installs with fontconfig.
QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

// Labels paint their background in the panel's colour; their size follows their text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    label->move(topLeft);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : ModalBox(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About ") + QLatin1String(ProgramName));
    setFont(DialogFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFixedSize(ClientSize);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 8, 281, 137);
    Panel1->setFocusPolicy(Qt::NoFocus); // reached by the arrow keys only

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(118, 154, 65, 26);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(ModalResultOk); });

    auto* picture = new PictureBox(Panel1);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setGeometry(8, 8, 105, 57);
    picture->SetPicture(AboutPicture());
    picture->setAccessibleName(QLatin1String(ProgramName));
    ProgramIcon = picture;

    ProductName = MakeLabel(Panel1, "ProductName", QLatin1String(ProgramName), {120, 16});
    // The window is as it was designed, in 1.0; the releases since have changed the
    // command line alone, and the package's version (ProgramVersion) says so there.
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Version 1.0"), {120, 40});
    Copyright = MakeLabel(
        Panel1, "Copyright",
        QStringLiteral("Copyright \u00a9 2026 The %1 developers").arg(QLatin1String(ProgramName)),
        {8, 80});
    Comments =
        MakeLabel(Panel1, "Comments", QStringLiteral("For use with windows 9.x / 2000"), {8, 104});
    Comments->setWordWrap(true);

    OKButton->installEventFilter(this);
    Panel1->installEventFilter(this);
    OKButton->setFocus();
}

// Measuring the labels loads the box's font, which start-up does not otherwise need (the
// main window's polish reaches this box too, as its child): it waits for the first
// showing, before the first paint.
void TAboutBox::showEvent(QShowEvent* event) {
    if (!labelsFitted_) {
        FitLabelsToText();
        labelsFitted_ = true;
    }
    ModalBox::showEvent(event);
}

// Each label as wide and high as its text; Comments wraps at 153 pixels and grows down.
void TAboutBox::FitLabelsToText() {
    for (QLabel* label : {ProductName, Version, Copyright}) {
        const QFontMetrics metrics(label->font());
        label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
    }
    const QRect wrapped = Comments->fontMetrics().boundingRect(QRect(0, 0, 153, 0),
                                                               Qt::TextWordWrap, Comments->text());
    Comments->resize(153, wrapped.height());
}

// Centred on the active window's monitor at the first showing; afterwards where it was
// last, brought onto the main window's monitor if that is now another one.
void TAboutBox::Place(const QWidget* owner) {
    if (!shownBefore_) {
        move(CentredForOwner(size(), owner));
        return;
    }
    QScreen* target = ScreenOfOwner(parentWidget());
    QScreen* current = QGuiApplication::screenAt(frameGeometry().center());
    if (current == nullptr || current == target)
        return;
    const QRect area = target->geometry();
    move(KeptInside(area.topLeft() + (pos() - current->geometry().topLeft()),
                    frameGeometry().size(), area));
}

// The box closes only by OK or as cancelled, so its result is one of the two.
ModalResult TAboutBox::ShowModal() {
    ModalRun run;
    if (!run.Allowed())
        return ModalResultCancel;
    Place(run.Owner());
    shownBefore_ = true;
    return static_cast<ModalResult>(run.Exec(*this, Activation()));
}

// No cancel button: Esc does nothing.
void TAboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

// The arrow keys move the focus between OK and the panel, which shows no focus mark; a
// push button would otherwise keep them for itself. Enter means OK only with no Shift,
// Ctrl or Alt held; the button and the dialog would take it with any of them.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != OKButton && watched != Panel1))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return true;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        (watched == OKButton ? static_cast<QWidget*>(Panel1) : OKButton)
            ->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return false;
    }
}
