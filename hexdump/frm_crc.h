#pragma once
// The CRC dialog: hex text typed or pasted in, one of five CRC modes with its initial value and
// an optional inversion, the result as four or eight hex digits. Shown without being modal.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <optional>

namespace nibblet {

// "$" and the text read as a 32-bit value: eight hex digits wrap into the 32 bits, nothing
// else is read.
std::optional<std::uint32_t> ParseCrcValue(const QString &Text);

class TCRC_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TCRC_Form(QWidget *parent = nullptr);

    // The dialog's messages; a message box unless the owner takes them.
    std::function<void(const QString &Text)> OnError;

    QPlainTextEdit *CRCInput_Memo;
    QComboBox *CrcMode_ComboBox;
    QLineEdit *InitVal_Edit;
    QLineEdit *Xor_Edit;
    QCheckBox *Not_CB;
    QLineEdit *Result_Edit;
    QPushButton *Calc_BitBtn;
    QPushButton *BitBtn2;
    QToolButton *Copy_TB;
    QToolButton *Clear_TB;

    void Calculate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ApplyModeDefaults();
    void Error(const QString &Text);
};

} // namespace nibblet
