#pragma once
// One end of the column cutter's range: by column number or by a text, with "end of text".
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TColEdit_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TColEdit_Frame(QWidget *parent = nullptr);

    QGroupBox *Column_GB;
    QRadioButton *Col_RB, *Text_RB;
    QSpinBox *Col_SpinEdit;
    QLineEdit *Text_Edit;
    QCheckBox *Eot_CB;

    // Column field to 1, column mode, text emptied; "end of text" stays.
    void ResetColEditFrame();
    // The controls that the mode and Active allow are enabled and coloured.
    void UpdateColEditFrame(bool Active);

signals:
    void modeClicked();
    void textFieldDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
