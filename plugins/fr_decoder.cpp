#include "plugins/fr_decoder.h"

#include "plugins/decoderbinding.h"
#include "plugins/frm_decoderset.h"

TDecoder_Frame::TDecoder_Frame(QWidget *parent)
    : TSelectorFrame("Decoder_Frame", "Decoder_Label", "Decoder_TB", QStringLiteral("Setup Decoder"), parent)
{
    ShowItem(-1, -1);
}

void TDecoder_Frame::SetSizeAndItem(std::int32_t DecoderIdx, std::int32_t Sid)
{
    fitSize();
    ShowItem(DecoderIdx, Sid);
}

static TDecoderMsgEntry *messageOf(std::int32_t DecoderIdx, std::int32_t Sid)
{
    TDecoderListEntry *entry = FindDecoderEntry(DecoderIdx);
    if (!entry)
        return nullptr;
    for (const auto &message : entry->msgList)
        if (message->iSid == Sid)
            return message.get();
    return nullptr;
}

void TDecoder_Frame::ShowItem(std::int32_t DecoderIdx, std::int32_t Sid)
{
    const TDecoderMsgEntry *message = messageOf(DecoderIdx, Sid);
    m_id = message ? TDecoderMsgId{DecoderIdx, Sid} : TDecoderMsgId{};
    setLabel(message ? message->pDecoder->sName + QStringLiteral(" [") + message->sName + QLatin1Char(']')
                     : QStringLiteral("none"));
}

TDecoderMsgEntry *TDecoder_Frame::Selected() const
{
    return messageOf(m_id.DecoderIdx, m_id.Sid);
}

TDecoderMsgId TDecoder_Frame::SelectedId() const
{
    return Selected() ? m_id : TDecoderMsgId{};
}

void TDecoder_Frame::Decoder_TBClick()
{
    TDecoderSet_Form &chooser = TDecoderSet_Form::Instance(window());
    chooser.Selected = SelectedId();
    chooser.SetEditable(false);
    chooser.exec();
    ShowItem(chooser.Selected.DecoderIdx, chooser.Selected.Sid);
    emit itemChosen();
}
