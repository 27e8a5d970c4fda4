#pragma once
// The live-data recorder window.
#include <QWidget>
#include <QPointer>

class TGrabber_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TGrabber_Form(QWidget *parent = nullptr);
};

extern QPointer<TGrabber_Form> Grabber_Form;
