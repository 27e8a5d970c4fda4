#include "plugins/frm_decprof.h"

#include "engine/datadefs.h"
#include "plugins/dialogbuttonbar.h"
#include "plugins/fr_addlinefmt.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_viewer.h"
#include "plugins/frm_procparams.h"
#include "plugins/listchooserform.h"
#include "plugins/pluginsetuphost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TDecoderProf_Form> DecoderProf_Form;

namespace {

QLabel *heading(const QString &Text)
{
    auto *label = new QLabel(Text);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QToolButton *paramButton(const char *Name)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(Name));
    button->setText(QStringLiteral("Param"));
    button->setToolTip(QStringLiteral("Setup Parameters"));
    return button;
}

QHBoxLayout *selectorRow(QWidget *Selector, QWidget *Button)
{
    auto *row = new QHBoxLayout;
    row->addSpacing(16);
    row->addWidget(Selector);
    if (Button)
        row->addWidget(Button);
    row->addStretch(1);
    return row;
}

void reloadSettingFrames()
{
    if (TPluginSetupHost *host = PluginSetupHost())
        host->ReloadSettingFrames();
}

} // namespace

TDecoderProf_Form::TDecoderProf_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DecoderProf_Form"));
    setWindowTitle(QStringLiteral("[%1] Decoder Profile Setup").arg(GetInstanceNo()));
    resize(560, 720);
    Name_Edit = new QLineEdit;
    Name_Edit->setObjectName(QStringLiteral("Name_Edit"));
    Idx_Panel = new QLabel;
    Idx_Panel->setObjectName(QStringLiteral("Idx_Panel"));
    Idx_Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    AddInfo_Memo = new QPlainTextEdit;
    AddInfo_Memo->setObjectName(QStringLiteral("AddInfo_Memo"));
    AddInfo_Memo->setFixedHeight(50);
    Prefix_Frame = new TAddLineFmt_Frame;
    Prefix_Frame->setObjectName(QStringLiteral("Prefix_Frame"));
    Suffix_Frame = new TAddLineFmt_Frame;
    Suffix_Frame->setObjectName(QStringLiteral("Suffix_Frame"));
    Rule_PageControl = new QTabWidget;
    Rule_PageControl->addTab(Prefix_Frame, QStringLiteral("Prefix"));
    Rule_PageControl->addTab(Suffix_Frame, QStringLiteral("Suffix"));
    PreProcessor_Frame1 = new TPreProcessor_Frame;
    PreProcessor_Frame1->setObjectName(QStringLiteral("PreProcessor_Frame1"));
    Decoder_Frame1 = new TDecoder_Frame;
    Decoder_Frame1->setObjectName(QStringLiteral("Decoder_Frame1"));
    PostProcessor_Frame1 = new TPreProcessor_Frame;
    PostProcessor_Frame1->setObjectName(QStringLiteral("PostProcessor_Frame1"));
    ResultViewer_Frame1 = new TResultViewer_Frame;
    ResultViewer_Frame1->setObjectName(QStringLiteral("ResultViewer_Frame1"));
    ParamPreProc_TB = paramButton("ParamPreProc_TB");
    ParamDecoder_TB = paramButton("ParamDecoder_TB");
    ParamPostProc_TB = paramButton("ParamPostProc_TB");
    Help_TB = new QPushButton(QStringLiteral("Help"));

    auto *general = new QGroupBox(QStringLiteral("Decoder-Profile"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), Name_Edit);
    fields->addRow(QStringLiteral("Idx"), Idx_Panel);
    fields->addRow(QStringLiteral("Add.Info"), AddInfo_Memo);
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(heading(QStringLiteral("     General")));
    generalLayout->addLayout(fields);
    const DialogButtonBar buttons = MakeDialogButtonBar(Help_TB);
    OK_BitBtn = buttons.OK;
    Cancel_BitBtn = buttons.Cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(heading(QStringLiteral("     Pre-Processing")));
    layout->addWidget(Rule_PageControl, 1);
    layout->addWidget(new QLabel(QStringLiteral("   Pre-Processor Lib")));
    layout->addLayout(selectorRow(PreProcessor_Frame1, ParamPreProc_TB));
    layout->addWidget(heading(QStringLiteral("     Decoding")));
    layout->addLayout(selectorRow(Decoder_Frame1, ParamDecoder_TB));
    layout->addWidget(heading(QStringLiteral("     Post-Processing")));
    layout->addLayout(selectorRow(PostProcessor_Frame1, ParamPostProc_TB));
    layout->addWidget(heading(QStringLiteral("     Result-Viewer")));
    layout->addLayout(selectorRow(ResultViewer_Frame1, nullptr));
    layout->addLayout(buttons.Layout);

    Prefix_Frame->ClearRule(QString());
    Suffix_Frame->ClearRule(QString());
    Decoder_Frame1->ButtonHandler = [this] {
        Decoder_Frame1->Decoder_TBClick();
        reloadSettingFrames();
    };
    connect(ParamPreProc_TB, &QToolButton::clicked, this, &TDecoderProf_Form::ParamPreProc_TBClick);
    connect(ParamPostProc_TB, &QToolButton::clicked, this, &TDecoderProf_Form::ParamPostProc_TBClick);
    connect(ParamDecoder_TB, &QToolButton::clicked, this, &TDecoderProf_Form::ParamDecoder_TBClick);
    connect(OK_BitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QPushButton::clicked, this,
            [] { ShowPluginHelp(QStringLiteral("Help/index.html#3.3.1 Add %2F Edit Decoder Profile")); });
}

void TDecoderProf_Form::Prepare(const TProfileEntry &Profile, bool Adding)
{
    setWindowTitle(QStringLiteral("[%1] ").arg(GetInstanceNo()) +
                   (Adding ? QStringLiteral("Add Decoder Profile") : QStringLiteral("Edit Decoder Profile")));
    Name_Edit->setText(Profile.sName);
    Idx_Panel->setText(QString::number(Profile.idx));
    AddInfo_Memo->setPlainText(Profile.sAddInfo);
    Prefix_Frame->SetRule(Profile.linePrefix);
    Suffix_Frame->SetRule(Profile.lineSuffix);
    Decoder_Frame1->SetSizeAndItem(Profile.iDecoderIdx, Profile.iDecMsgSid);
    PreProcessor_Frame1->SetSizeAndItem(Profile.iPreprocIdx);
    PostProcessor_Frame1->SetSizeAndItem(Profile.iPostprocIdx);
    ResultViewer_Frame1->SetSizeAndItem(Profile.idxResultView);
    ParamPreProc = Profile.sParamPreProc;
    ParamPostProc = Profile.sParamPostProc;
    ParamDecoder = Profile.sParamDecoder;
}

TProfileEntry TDecoderProf_Form::TakeChoices(TProfileEntry Profile) const
{
    Profile.sName = Name_Edit->text();
    Profile.sAddInfo = AddInfo_Memo->toPlainText();
    const TDecoderMsgId message = Decoder_Frame1->SelectedId();
    Profile.iDecoderIdx = message.DecoderIdx;
    Profile.iDecMsgSid = message.Sid;
    Profile.iPreprocIdx = PreProcessor_Frame1->SelectedIdxOr(-1);
    Profile.iPostprocIdx = PostProcessor_Frame1->SelectedIdxOr(-1);
    Profile.linePrefix = Prefix_Frame->GetRule();
    Profile.lineSuffix = Suffix_Frame->GetRule();
    Profile.idxResultView = ResultViewer_Frame1->SelectedIdxOr(0);
    Profile.sParamPreProc = ParamPreProc;
    Profile.sParamPostProc = ParamPostProc;
    Profile.sParamDecoder = ParamDecoder;
    return Profile;
}

QString TDecoderProf_Form::editParams(const QString &Text, std::optional<std::int32_t> Processor,
                                      std::optional<std::int32_t> DecoderIdx)
{
    TProcParams_Form &editor = ChooserInstance(ProcParams_Form, this);
    editor.SetParams(Text);
    editor.Processor = Processor;
    editor.DecoderIdx = DecoderIdx;
    editor.exec();
    return editor.GetParams();
}

void TDecoderProf_Form::ParamPreProc_TBClick()
{
    ParamPreProc = editParams(ParamPreProc, PreProcessor_Frame1->SelectedIdx(), std::nullopt);
}

void TDecoderProf_Form::ParamPostProc_TBClick()
{
    ParamPostProc = editParams(ParamPostProc, PostProcessor_Frame1->SelectedIdx(), std::nullopt);
}

void TDecoderProf_Form::ParamDecoder_TBClick()
{
    const TDecoderMsgId message = Decoder_Frame1->SelectedId();
    ParamDecoder = editParams(ParamDecoder, std::nullopt,
                              message.IsSet() ? std::optional<std::int32_t>(message.DecoderIdx) : std::nullopt);
}

void TDecoderProf_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Rule_PageControl->setCurrentIndex(0);
}

void TDecoderProf_Form::done(int Result)
{
    QDialog::done(Result);
    reloadSettingFrames();
}
