#pragma once
// The dialog of one decoder profile: name, prefix and suffix rules, pre-processor, decoder
// message, post-processor with their parameters, and the result viewer. It works on what it was
// given and hands back a filled copy; the profile list frame applies it.
#include "engine/configlists.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TAddLineFmt_Frame;
class TDecoder_Frame;
class TPreProcessor_Frame;
class TResultViewer_Frame;

class TDecoderProf_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TDecoderProf_Form(QWidget *parent = nullptr);

    QLineEdit *Name_Edit;
    QLabel *Idx_Panel;
    QPlainTextEdit *AddInfo_Memo;
    QTabWidget *Rule_PageControl;
    TAddLineFmt_Frame *Prefix_Frame, *Suffix_Frame;
    TPreProcessor_Frame *PreProcessor_Frame1, *PostProcessor_Frame1;
    TDecoder_Frame *Decoder_Frame1;
    TResultViewer_Frame *ResultViewer_Frame1;
    QToolButton *ParamPreProc_TB, *ParamDecoder_TB, *ParamPostProc_TB;
    QPushButton *Help_TB, *OK_BitBtn, *Cancel_BitBtn;

    QString ParamPreProc, ParamPostProc, ParamDecoder;

    // Shows Profile's values (its ids resolved now) under the caption "Add Decoder Profile" or
    // "Edit Decoder Profile".
    void Prepare(const TProfileEntry &Profile, bool Adding);
    // Profile with the dialog's choices taken into it (every field but the id).
    TProfileEntry TakeChoices(TProfileEntry Profile) const;

    void ParamPreProc_TBClick();
    void ParamPostProc_TBClick();
    void ParamDecoder_TBClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;

private:
    // The parameter editor on Text with the default parameters of Processor or of DecoderIdx.
    QString editParams(const QString &Text, std::optional<std::int32_t> Processor,
                       std::optional<std::int32_t> DecoderIdx);
};

extern QPointer<TDecoderProf_Form> DecoderProf_Form;
