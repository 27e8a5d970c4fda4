#pragma once
// The Filter Area dialog: a range of lines of the loaded log by numbers or by texts.
#include <QDialog>
#include <QPointer>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TFilterHost;

class TFltArea_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TFltArea_Form(QWidget *parent = nullptr);

    QGroupBox *GroupBox1, *GroupBox2;
    QSpinBox *Begin_SpinEdit, *End_SpinEdit;
    QToolButton *First_TB, *Last_TB, *BeginCheck_TB, *EndCheck_TB;
    QLineEdit *Begin_Edit, *End_Edit, *BeginPrev_Edit, *EndPrev_Edit;
    QLabel *Begin_Panel, *End_Panel, *Lines_Panel;
    QWidget *Bottom_Panel;
    QPushButton *OK_Button, *Cancel_Button, *BitBtn1;

    // The window whose help the help button opens.
    void SetHost(TFilterHost *Host) { m_host = Host; }
    std::int32_t BeginLine() const;
    std::int32_t EndLine() const;

    void UpdateRangePanels();
    void UpdatePreview();
    void UpdateOkButton();
    void MarkTextEdit(QLineEdit *Edit, bool Confirmed);
    void BeginCheck_TBClick();
    void EndCheck_TBClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Begin_SpinEditChange();
    void End_SpinEditChange();
    // The first line from Start holding the edit's text, behind the wait window; -1 when none.
    std::int32_t findText(const QLineEdit *Edit, std::int32_t Start);

    TFilterHost *m_host = nullptr;
};

extern QPointer<TFltArea_Form> FltArea_Form;
