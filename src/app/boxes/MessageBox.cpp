#include "app/boxes/MessageBox.h"

#include "app/boxes/BoxPlacement.h"
#include "app/boxes/MessageBoxLayout.h"
#include "app/boxes/ModalResult.h"
#include "app/boxes/ModalRun.h"
#include "app/program/ProgramState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

// Lines break at word boundaries and never inside a word, so a word wider than the
// limit widens the block beyond it.
int WrapLimit() {
    return QGuiApplication::primaryScreen()->geometry().width() / 2;
}

// The text is drawn wrapped at the same limit it was measured with, so the lines on the
// screen are the lines the box was sized for, whatever the label's own width.
class MessageText : public QLabel {
public:
    MessageText(const QString& text, int wrapLimit, QWidget* parent)
        : QLabel(text, parent), wrapLimit_(wrapLimit) {
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, 0, wrapLimit_, height()), TextFlags | Qt::TextDontClip, text());
    }

private:
    int wrapLimit_;
};

MessageFontMeasures Measure(const QFontMetrics& metrics) {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {metrics.horizontalAdvance(alphabet) / 52, metrics.height(),
            metrics.horizontalAdvance(QStringLiteral("OK"))};
}

} // namespace

TMessageForm::TMessageForm(const QString& text, QWidget* parent) : ModalBox(parent) {
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(ApplicationTitle());
    setLayoutDirection(Qt::LeftToRight);
    setFont(BoxFont());

    // The background behind text in an entry field, not the grey of dialogs.
    QPalette colours = QApplication::palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);

    message_ = new MessageText(text, WrapLimit(), this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setFocusPolicy(Qt::NoFocus);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { done(ModalResultOk); });

    LayOut(text);
    ok_->setFocus();
}

QFont TMessageForm::BoxFont() {
    // The platform theme's message-box font where the desktop names one, otherwise its
    // general font.
    return QApplication::font("QMessageBoxLabel");
}

void TMessageForm::LayOut(const QString& text) {
    const QFontMetrics metrics(font());
    const QSize block = metrics.boundingRect(QRect(0, 0, WrapLimit(), 0), TextFlags, text).size();
    const MessageBoxGeometry geometry = LayOutMessageBox(block, Measure(metrics));

    setFixedSize(geometry.client);
    message_->setGeometry(geometry.label);
    ok_->setGeometry(geometry.button);

    // The box belongs to the window that was active when it was opened.
    move(CentredForOwner(geometry.client, parentWidget()));
}

// OK is the cancel button as well: Esc presses it.
void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        ok_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowMessageBox(const QString& text) {
    ModalRun run;
    if (!run.Allowed())
        return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    {
        TMessageForm box(text, run.Owner());
        run.Exec(box, box.Activation());
    }
    QApplication::restoreOverrideCursor();
}
