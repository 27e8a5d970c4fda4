#pragma once
// Shows the name, file and free-text information of one filter configuration: for a new
// configuration, or for a stored one that the list edits (EditMode). The caller fills the
// controls before showing it and reads them after Save.
#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TFilterHost;

class TSaveFltConfig_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TSaveFltConfig_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    QLineEdit *Name_Edit;
    QWidget *File_Panel;
    QLabel *File_Label;
    QPlainTextEdit *Info_Memo;
    QSpinBox *Idx_SpinEdit;
    QToolButton *Help_TB;
    QPushButton *OK_BitBtn, *Cancel_BitBtn;

    // Set for one showing by the list's edit command; every closing clears it.
    bool EditMode = false;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OK_BitBtnClick();

    QWidget *m_bottom;
    TFilterHost *m_host = nullptr;
};

extern QPointer<TSaveFltConfig_Form> SaveFltConfig_Form;
