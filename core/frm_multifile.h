#pragma once
// The multi-file dialog: the files of one view and their order.
#include <QDialog>
#include <QPointer>

class TMultiFile_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TMultiFile_Form(QWidget *parent = nullptr);
};

extern QPointer<TMultiFile_Form> MultiFile_Form;
