#pragma once
// Acts on the next modal dialog once it shows: the action runs inside the dialog's own event
// loop, as a user's clicks would, and should close it.
#include <QApplication>
#include <QColorDialog>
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

// The user picks Color in the colour dialog that the next click opens.
inline void PickColorInDialog(QColor Color)
{
    WhenModalShows<QColorDialog>([Color](QColorDialog &dialog) {
        dialog.setCurrentColor(Color);
        dialog.accept();
    });
}
