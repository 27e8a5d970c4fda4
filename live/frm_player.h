#pragma once
// The player window: replays log lines to a receiver program.
#include <QWidget>
#include <QPointer>

class TPlayer_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TPlayer_Form(QWidget *parent = nullptr);
};

extern QPointer<TPlayer_Form> Player_Form;
