#pragma once
// The list of the last opened files.
#include <QDialog>
#include <QPointer>

class TFileList_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFileList_Form(QWidget *parent = nullptr);
};

extern QPointer<TFileList_Form> FileList_Form;
