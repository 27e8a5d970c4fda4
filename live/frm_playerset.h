#pragma once
// The settings of the player.
#include <QDialog>
#include <QPointer>

class TPlayerSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TPlayerSet_Form(QWidget *parent = nullptr);
};

extern QPointer<TPlayerSet_Form> PlayerSet_Form;
