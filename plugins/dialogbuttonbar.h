#pragma once
// The bar under the plug-in editors and choosers: Help at the left, OK (the default button) and
// Cancel at the right.
class QHBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtonBar
{
    QPushButton *OK;
    QPushButton *Cancel;
    QHBoxLayout *Layout;
};

// Makes OK and Cancel and lays them out after Help; with an Owner, they are its children and the
// bar is its layout.
DialogButtonBar MakeDialogButtonBar(QWidget *Help, QWidget *Owner = nullptr);
