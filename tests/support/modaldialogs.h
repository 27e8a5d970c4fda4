#pragma once
// Acts on the next modal dialog once it shows: the action runs inside the dialog's own event
// loop, as a user's clicks would, and should close it.
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

template <typename Dialog>
void WhenModalShows(std::function<void(Dialog &)> Action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, Action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (++*tries > 400) {
                ADD_FAILURE() << "no modal dialog showed";
                poll->deleteLater();
                poll->stop();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        Action(*dialog);
    });
    poll->start();
}

// Runs Act inside the next modal dialog that opens after this call, whatever modal window is up
// now; rejects the dialog when Act left it open.
inline void WhenNextModalShows(std::function<void(QDialog &)> Act)
{
    QWidget *before = QApplication::activeModalWidget();
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == before || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        Act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

// The user picks Color in the colour dialog that the next click opens.
inline void PickColorInDialog(QColor Color)
{
    WhenModalShows<QColorDialog>([Color](QColorDialog &dialog) {
        dialog.setCurrentColor(Color);
        dialog.accept();
    });
}
