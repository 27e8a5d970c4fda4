#pragma once
// The settings of the data grabber.
#include <QDialog>
#include <QPointer>

class TGrabSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TGrabSet_Form(QWidget *parent = nullptr);
};

extern QPointer<TGrabSet_Form> GrabSet_Form;
