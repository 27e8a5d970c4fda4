#pragma once
// The editor of one parameter text of a decoder profile; it can append the default parameters
// of the chosen processor or decoder. The caller takes the text back whichever button closed it.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct TDecoderMsgId;

class TProcParams_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TProcParams_Form(QWidget *parent = nullptr);

    QPlainTextEdit *Param_Memo;
    QToolButton *Clear_TB, *AddParam_TB;
    QPushButton *Help_BitBtn, *OK_BitBtn, *Cancel_BitBtn;

    // The processor whose default parameters "Add Params from Processor" appends (by idx).
    std::optional<std::int32_t> Processor;
    // The decoder message whose decoder's default parameters are appended after them.
    std::optional<std::int32_t> DecoderIdx;

    void SetParams(const QString &Text);
    QString GetParams() const;
    void AddParam_TBClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;
};

extern QPointer<TProcParams_Form> ProcParams_Form;
