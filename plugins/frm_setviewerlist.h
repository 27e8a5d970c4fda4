#pragma once
// The chooser of a result viewer from the result viewer list.
#include <QDialog>
#include <QPointer>

class TSetupViewer_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSetupViewer_Form(QWidget *parent = nullptr);
};

extern QPointer<TSetupViewer_Form> SetupViewer_Form;
