#pragma once
// The settings of the data grabber: the pause between console reads and the recent rows kept.
#include <QDialog>
#include <QPointer>

class QPushButton;
class QSpinBox;

class TGrabSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TGrabSet_Form(QWidget *parent = nullptr);

    QSpinBox *Thread_SpinEdit, *Lines_SpinEdit;
    QPushButton *OK_Button, *Cancel_Button;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

extern QPointer<TGrabSet_Form> GrabSet_Form;
