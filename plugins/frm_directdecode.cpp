#include "plugins/frm_directdecode.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "plugins/decoderequest.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_msgdecoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"
#include "plugins/fr_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TDirectDecode_Form> DirectDecode_Form;

namespace {

const QString kBoundsName = QStringLiteral("direct_decode_");
constexpr int kDefaultWidth = 700, kDefaultHeight = 580;

QToolButton *flatButton(QWidget *Parent, const char *Name, const QString &Text, const QString &Hint)
{
    auto *button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setText(Text);
    button->setToolTip(Hint);
    button->setAutoRaise(true);
    button->resize(button->sizeHint().width(), 26);
    return button;
}

template <typename Selector>
Selector *selector(QWidget *Parent, const char *Name, int Left, int Top)
{
    auto *frame = new Selector(Parent);
    frame->setObjectName(QLatin1String(Name));
    frame->move(Left, Top);
    return frame;
}

} // namespace

TDirectDecode_Form::TDirectDecode_Form(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DirectDecode_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - Direct Decoder")));
    setMinimumWidth(kDefaultWidth);
    resize(kDefaultWidth, kDefaultHeight);

    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Paste_TB = flatButton(Top_Panel, "Paste_TB", QStringLiteral("Paste"), QStringLiteral("Paste from Clipboard"));
    Clear_TB = flatButton(Top_Panel, "Clear_TB", QStringLiteral("Clear"), QStringLiteral("Clear"));
    Restore_TB = flatButton(Top_Panel, "Restore_TB", QStringLiteral("Restore"), QStringLiteral("Restore Decoder Message"));
    Help_TB = flatButton(Top_Panel, "Help_TB", QStringLiteral("?"), QStringLiteral("Help"));
    Exit_TB = flatButton(Top_Panel, "Exit_TB", QStringLiteral("Close"), QStringLiteral("Close"));
    int x = 4;
    for (QToolButton *button : {Paste_TB, Clear_TB, Restore_TB}) {
        button->move(x, 2);
        x += button->width() + 2;
    }

    Setup_Panel = new QWidget(this);
    Setup_Panel->setObjectName(QStringLiteral("Setup_Panel"));
    auto *formatLabel = new QLabel(QStringLiteral("Message Format Pre-Processing"), Setup_Panel);
    formatLabel->setGeometry(8, 4, 300, 18);
    PreProcessor_Frame1 = selector<TPreProcessor_Frame>(Setup_Panel, "PreProcessor_Frame1", 8, 22);
    Format_TB = flatButton(Setup_Panel, "Format_TB", QStringLiteral("Format"), QStringLiteral("Format"));
    Format_TB->move(PreProcessor_Frame1->geometry().right() + 6, 22);
    Decoder_RB = new QRadioButton(QStringLiteral("Decoder"), Setup_Panel);
    Decoder_RB->setObjectName(QStringLiteral("Decoder_RB"));
    Decoder_RB->setGeometry(8, 54, 140, 20);
    Decoder_Frame1 = selector<TDecoder_Frame>(Setup_Panel, "Decoder_Frame1", 150, 52);
    Profile_RB = new QRadioButton(QStringLiteral("Decoder Profile"), Setup_Panel);
    Profile_RB->setObjectName(QStringLiteral("Profile_RB"));
    Profile_RB->setGeometry(8, 80, 140, 20);
    Profile_Frame1 = selector<TProfile_Frame>(Setup_Panel, "Profile_Frame1", 150, 78);
    auto *viewerLabel = new QLabel(QStringLiteral("Result Viewer"), Setup_Panel);
    viewerLabel->setGeometry(8, 108, 140, 20);
    ResultViewer_Frame1 = selector<TResultViewer_Frame>(Setup_Panel, "ResultViewer_Frame1", 150, 106);
    auto *messageLabel = new QLabel(QStringLiteral("Decoder Message"), Setup_Panel);
    messageLabel->setGeometry(8, 136, 300, 18);

    Msg_Panel = new QWidget(this);
    Msg_Panel->setObjectName(QStringLiteral("Msg_Panel"));
    auto *msgLayout = new QVBoxLayout(Msg_Panel);
    msgLayout->setContentsMargins(4, 0, 4, 0);
    MsgFrame = new TMsgDecoder_Frame(this);
    MsgFrame->hide();
    MsgFrame->ClearGridRef();

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Decode_BitBtn = new QPushButton(QStringLiteral("Decode"), Bottom_Panel);
    Decode_BitBtn->setObjectName(QStringLiteral("Decode_BitBtn"));
    QFont bold = Decode_BitBtn->font();
    bold.setBold(true);
    Decode_BitBtn->setFont(bold);

    connect(Paste_TB, &QToolButton::clicked, this, &TDirectDecode_Form::Paste_TBClick);
    connect(Clear_TB, &QToolButton::clicked, this, &TDirectDecode_Form::Clear_TBClick);
    connect(Restore_TB, &QToolButton::clicked, this, &TDirectDecode_Form::Restore_TBClick);
    connect(Exit_TB, &QToolButton::clicked, this, &QWidget::close);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(QStringLiteral("Help/index.html#2.6.15 Decoder Tool"));
    });
    connect(Format_TB, &QToolButton::clicked, this, &TDirectDecode_Form::Format_TBClick);
    connect(Decoder_RB, &QRadioButton::clicked, this, &TDirectDecode_Form::UpdateChoiceFrames);
    connect(Profile_RB, &QRadioButton::clicked, this, &TDirectDecode_Form::UpdateChoiceFrames);
    connect(Decode_BitBtn, &QPushButton::clicked, this, &TDirectDecode_Form::Decode_BitBtnClick);
    // A processor picked while one is loaded replaces it at the next Format.
    connect(PreProcessor_Frame1, &TSelectorFrame::itemChosen, this, [this] { UnloadProcessorDll(ProcModule); });
}

TDirectDecode_Form::~TDirectDecode_Form()
{
    UnloadProcessorDll(ProcModule);
}

void TDirectDecode_Form::showEvent(QShowEvent *Event)
{
    int top = 0, left = 0, width = kDefaultWidth, height = kDefaultHeight;
    if (RestoreFormBounds(kBoundsName + QString::number(InstanceNo), top, left, width, height))
        resize(std::max(width, kDefaultWidth), height);
    else
        resize(kDefaultWidth, kDefaultHeight);
    MsgFrame->setParent(Msg_Panel);
    Msg_Panel->layout()->addWidget(MsgFrame);
    MsgFrame->setVisible(true);
    MsgFrame->InitFrame();
    const TDirectDecSettings &choices = IniSettings.DirectDec;
    Decoder_Frame1->SetSizeAndItem(choices.DecIdx, choices.DecSid);
    Profile_Frame1->SetSizeAndItem(choices.ProfIdx);
    (choices.Profile ? Profile_RB : Decoder_RB)->setChecked(true);
    UpdateChoiceFrames();
    MsgFrame->Msg_Memo->clear();
    OrigMsg.clear();
    PreProcessor_Frame1->SetSizeAndItem(choices.PreprocIdx);
    ResultViewer_Frame1->SetSizeAndItem(choices.ResultIdx);
    LoadDirectProcessor();
    QWidget::showEvent(Event);
}

void TDirectDecode_Form::closeEvent(QCloseEvent *Event)
{
    if (isMinimized()) {
        Event->ignore();
        showNormal();
        return;
    }
    MsgFrame->hide();
    UnloadProcessorDll(ProcModule);
    StoreChoices();
    SaveFormBounds(kBoundsName + QString::number(InstanceNo), y(), x(), width(), height());
    if (Closed)
        Closed();
    QWidget::closeEvent(Event);
}

void TDirectDecode_Form::UpdateChoiceFrames()
{
    const bool profile = Profile_RB->isChecked();
    Profile_Frame1->SetSelected(profile);
    Decoder_Frame1->SetSelected(!profile);
    ResultViewer_Frame1->SetSelected(!profile);
    IniSettings.DirectDec.Profile = profile;
}

void TDirectDecode_Form::StoreChoices()
{
    TDirectDecSettings &choices = IniSettings.DirectDec;
    const TDecoderMsgId message = Decoder_Frame1->SelectedId();
    choices.DecIdx = message.DecoderIdx;
    choices.DecSid = message.Sid;
    choices.ProfIdx = Profile_Frame1->SelectedIdxOr(-1);
    choices.PreprocIdx = PreProcessor_Frame1->SelectedIdxOr(-1);
    choices.ResultIdx = ResultViewer_Frame1->SelectedIdxOr(0);
}

void TDirectDecode_Form::LoadDirectProcessor()
{
    UnloadProcessorDll(ProcModule);
    ProcEntry = FindPreprocEntry(PreProcessor_Frame1->SelectedIdxOr(-1));
    if (!ProcEntry || !IsUsableProcessorIdx(ProcEntry->idx))
        return;
    const QString target = DirectProcFolder + QFileInfo(ProcEntry->sDllFn).fileName();
    if (CopyProcessorDll(ProcEntry->sDllFn, target))
        ProcModule.Set(LoadPreProcessorDll(target));
    else
        PlatformMessageBox(this, true, QStringLiteral("Error"), QStringLiteral("processor loading faild - copy lib failed"));
}

void TDirectDecode_Form::Format_TBClick()
{
    QPlainTextEdit *box = MsgFrame->Msg_Memo;
    OrigMsg = box->toPlainText();
    if (!ProcModule.HoldsModule())
        LoadDirectProcessor();
    box->setPlainText(QString::fromUtf8(RunPreProcessor(OrigMsg.toUtf8(), QByteArray(), ProcModule)));
    UpdateChoiceFrames();
}

void TDirectDecode_Form::Decode_BitBtnClick()
{
    StoreChoices();
    const TDirectDecSettings &choices = IniSettings.DirectDec;
    TDecodeRequest request;
    request.DecoderIdx = choices.DecIdx;
    request.MsgSid = choices.DecSid;
    request.UseProfile = choices.Profile;
    request.ProfileIdx = choices.ProfIdx;
    request.ResultViewerIdx = choices.ResultIdx;
    if (Decode)
        Decode(request, MsgFrame->Msg_Memo->toPlainText().toUtf8());
}

void TDirectDecode_Form::Paste_TBClick()
{
    MsgFrame->Msg_Memo->clear();
    MsgFrame->Msg_Memo->setPlainText(QGuiApplication::clipboard()->text());
}

void TDirectDecode_Form::Clear_TBClick()
{
    MsgFrame->Msg_Memo->clear();
    OrigMsg.clear();
}

void TDirectDecode_Form::Restore_TBClick()
{
    MsgFrame->Msg_Memo->setPlainText(OrigMsg);
}

void TDirectDecode_Form::resizeEvent(QResizeEvent *Event)
{
    const int w = width(), h = height();
    Top_Panel->setGeometry(0, 0, w, 30);
    Setup_Panel->setGeometry(0, 30, w, 158);
    Bottom_Panel->setGeometry(0, h - 44, w, 44);
    Msg_Panel->setGeometry(0, 188, w, std::max(0, h - 44 - 188));
    Top_PanelResize();
    Bottom_PanelResize();
    QWidget::resizeEvent(Event);
}

void TDirectDecode_Form::Top_PanelResize()
{
    Exit_TB->move(Top_Panel->width() - 4 - Exit_TB->width(), 2);
    Help_TB->move(Exit_TB->x() - 2 - Help_TB->width(), 2);
}

void TDirectDecode_Form::Bottom_PanelResize()
{
    Decode_BitBtn->setGeometry(8, 8, Bottom_Panel->width() - 16, 28);
}
