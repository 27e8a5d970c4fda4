#include "plugins/frm_decoderset.h"

#include "engine/datadefs.h"

QPointer<TDecoderSet_Form> DecoderSet_Form;

TDecoderSet_Form::TDecoderSet_Form(QWidget *parent)
    : TListChooserForm(new TDecoderSet_Frame, QStringLiteral("Setup Decoder"),
                       QStringLiteral("corvana_decoderlist_%1").arg(GetInstanceNo()), 530,
                       QStringLiteral("Help/index.html#3.4 Decoders"), parent),
      ListFrame(static_cast<TDecoderSet_Frame *>(m_frame))
{
    setObjectName(QStringLiteral("DecoderSet_Form"));
}

TDecoderSet_Form &TDecoderSet_Form::Instance(QWidget *Owner)
{
    return ChooserInstance(DecoderSet_Form, Owner);
}
