#pragma once

// Answers every message box the program opens, the way a user does (a key press on the
// box), and records what each one said.

#include "ActivationWait.h"
#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(Qt::Key answer = Qt::Key_Return) : answer_(answer) {
        connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
        poll_.start(2);
    }

    QStringList messages;
    int mostAtOnce = 0;
    // Called with each box before it is answered; may look at the program meanwhile.
    std::function<void(TMessageForm&)> onOpen;

private:
    void Poll() {
        int visible = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TMessageForm*>(window) != nullptr && window->isVisible())
                ++visible;
        mostAtOnce = std::max(mostAtOnce, visible);

        auto* box = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        if (box == nullptr || box == answered_ || !box->isVisible())
            return;
        if (!activation_.Ready(box))
            return;
        answered_ = box;
        messages << box->findChild<QLabel*>(QStringLiteral("Message"))->text();
        if (onOpen)
            onOpen(*box);
        QTest::keyClick(box->windowHandle(), answer_);
    }

    Qt::Key answer_;
    QTimer poll_;
    QPointer<TMessageForm> answered_;
    ActivationWait activation_;
};
