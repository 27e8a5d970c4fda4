#pragma once
// The direct decoder tool: decodes a message typed or pasted by the user with a chosen decoder
// message type or profile, after an optional reformatting by a data processor of its own.
#include "plugins/processorslots.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDecoder_Frame;
class TPreProcessor_Frame;
class TProfile_Frame;
class TResultViewer_Frame;
class TMsgDecoder_Frame;
struct TDecodeRequest;
struct TPreprocEntry;

class TDirectDecode_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TDirectDecode_Form(QWidget *parent = nullptr);
    ~TDirectDecode_Form() override;

    // Decodes Message with Request and shows the result: the main window's decode with this
    // window's message in place of the selection.
    std::function<void(const TDecodeRequest &Request, const QByteArray &Message)> Decode;
    // The main window's help and its tool button, released when this window closes.
    std::function<void(const QString &Keyword)> ShowHelp;
    std::function<void()> Closed;

    TMsgDecoder_Frame *MsgFrame;
    TProcessorSlot ProcModule;
    const TPreprocEntry *ProcEntry = nullptr;
    QString OrigMsg;

    QWidget *Top_Panel, *Setup_Panel, *Msg_Panel, *Bottom_Panel;
    QToolButton *Paste_TB, *Clear_TB, *Restore_TB, *Help_TB, *Exit_TB, *Format_TB;
    TPreProcessor_Frame *PreProcessor_Frame1;
    TDecoder_Frame *Decoder_Frame1;
    TProfile_Frame *Profile_Frame1;
    TResultViewer_Frame *ResultViewer_Frame1;
    QRadioButton *Decoder_RB, *Profile_RB;
    QPushButton *Decode_BitBtn;

    void UpdateChoiceFrames();
    void StoreChoices();
    void LoadDirectProcessor();
    void Format_TBClick();
    void Decode_BitBtnClick();
    void Paste_TBClick();
    void Clear_TBClick();
    void Restore_TBClick();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void Top_PanelResize();
    void Bottom_PanelResize();
};

extern QPointer<TDirectDecode_Form> DirectDecode_Form;
