#pragma once
// Confirms a window of another program as the live source: shows its class and caption.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QRadioButton;

class TEditCtrl_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TEditCtrl_Form(QWidget *parent = nullptr);

    // Fills the labels; the list box choice is checked for a list box class.
    void ShowControl(const QString &ClassName, const QString &Caption);

    QLabel *Class_Label, *Caption_Label;
    QRadioButton *Edit_RB, *Listbox_RB;
    QPushButton *OK_Button, *Cancel_Button;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// Cancel 8 pixels from the right edge, OK 4 pixels to its left.
void PlaceDialogButtons(QWidget *Ok, QWidget *Cancel, int ParentWidth);

extern QPointer<TEditCtrl_Form> EditCtrl_Form;
