#pragma once
// Chooses the program or window that live data comes from.
#include <QDialog>
#include <QPointer>

class TLiveSrc_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TLiveSrc_Form(QWidget *parent = nullptr);
};

extern QPointer<TLiveSrc_Form> LiveSrc_Form;
