#pragma once
// The Copy Selected Area dialog: where a marked area goes.
#include <QDialog>
#include <QPointer>

class TCopyArea_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TCopyArea_Form(QWidget *parent = nullptr);
};

extern QPointer<TCopyArea_Form> CopyArea_Form;
