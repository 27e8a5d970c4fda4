#include "live/frm_grabset.h"

#include "live/frm_editctrl.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QPointer<TGrabSet_Form> GrabSet_Form;

TGrabSet_Form::TGrabSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GrabSet_Form"));
    setWindowTitle(QStringLiteral("Settings Data Grabber"));
    resize(305, 115);
    auto *sleepText = new QLabel(QStringLiteral("Thread Sleep-Time"), this);
    sleepText->setGeometry(8, 10, 130, 20);
    Thread_SpinEdit = new QSpinBox(this);
    Thread_SpinEdit->setObjectName(QStringLiteral("Thread_SpinEdit"));
    Thread_SpinEdit->setGeometry(140, 8, 90, 24);
    Thread_SpinEdit->setRange(10, 1000);
    Thread_SpinEdit->setSingleStep(10);
    Thread_SpinEdit->setValue(100);
    auto *unit = new QLabel(QStringLiteral("ms"), this);
    unit->setGeometry(236, 10, 30, 20);
    auto *linesText = new QLabel(QStringLiteral("Monitor Lines"), this);
    linesText->setGeometry(8, 42, 130, 20);
    Lines_SpinEdit = new QSpinBox(this);
    Lines_SpinEdit->setObjectName(QStringLiteral("Lines_SpinEdit"));
    Lines_SpinEdit->setGeometry(140, 40, 90, 24);
    Lines_SpinEdit->setRange(0, 10000);
    Lines_SpinEdit->setSingleStep(10);
    Lines_SpinEdit->setValue(20);
    OK_Button = new QPushButton(QStringLiteral("OK"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setGeometry(0, 80, 75, 25);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    Cancel_Button->setGeometry(0, 80, 75, 25);
    connect(OK_Button, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
}

void TGrabSet_Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceDialogButtons(OK_Button, Cancel_Button, width());
}
