#include "live/frm_editctrl.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QPointer<TEditCtrl_Form> EditCtrl_Form;

void PlaceDialogButtons(QWidget *Ok, QWidget *Cancel, int ParentWidth)
{
    Cancel->move(ParentWidth - 8 - Cancel->width(), Cancel->y());
    Ok->move(Cancel->x() - 4 - Ok->width(), Cancel->y());
}

TEditCtrl_Form::TEditCtrl_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCtrl_Form"));
    setWindowTitle(QStringLiteral("Setup Window-Data Grabber"));
    resize(360, 150);
    auto *classText = new QLabel(QStringLiteral("Class"), this);
    classText->setGeometry(8, 8, 60, 18);
    Class_Label = new QLabel(this);
    Class_Label->setObjectName(QStringLiteral("Class_Label"));
    Class_Label->setGeometry(72, 8, 280, 18);
    auto *captionText = new QLabel(QStringLiteral("Caption"), this);
    captionText->setGeometry(8, 30, 60, 18);
    Caption_Label = new QLabel(this);
    Caption_Label->setObjectName(QStringLiteral("Caption_Label"));
    Caption_Label->setGeometry(72, 30, 280, 18);
    Edit_RB = new QRadioButton(QStringLiteral("Edit Control"), this);
    Edit_RB->setObjectName(QStringLiteral("Edit_RB"));
    Edit_RB->setGeometry(8, 58, 150, 20);
    Edit_RB->setChecked(true);
    Listbox_RB = new QRadioButton(QStringLiteral("ListBox Control"), this);
    Listbox_RB->setObjectName(QStringLiteral("Listbox_RB"));
    Listbox_RB->setGeometry(170, 58, 150, 20);
    OK_Button = new QPushButton(QStringLiteral("OK"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setGeometry(0, 112, 75, 25);
    OK_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    Cancel_Button->setGeometry(0, 112, 75, 25);
    connect(OK_Button, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditCtrl_Form::ShowControl(const QString &ClassName, const QString &Caption)
{
    Class_Label->setText(ClassName);
    Caption_Label->setText(Caption);
    (ClassName.toUpper().contains(QStringLiteral("LISTBOX")) ? Listbox_RB : Edit_RB)->setChecked(true);
}

void TEditCtrl_Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceDialogButtons(OK_Button, Cancel_Button, width());
}
