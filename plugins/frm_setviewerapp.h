#pragma once
// The dialog of one result viewer program.
#include <QDialog>
#include <QPointer>

class TViewerEntry_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TViewerEntry_Form(QWidget *parent = nullptr);
};

extern QPointer<TViewerEntry_Form> ViewerEntry_Form;
