#include "plugins/frm_setdecoderprof.h"

#include "engine/datadefs.h"

QPointer<TSetDecoderProf_Form> SetDecoderProf_Form;

TSetDecoderProf_Form::TSetDecoderProf_Form(QWidget *parent)
    : TEntryChooserForm(new TProfileSet_Frame, QStringLiteral("Setup Decoder-Profile"), QStringLiteral("corvana_profilelist_%1").arg(GetInstanceNo()), 0,
                        QStringLiteral("Help/index.html#3.3%20Decoder%20Profiles"), parent),
      ListFrame(static_cast<TProfileSet_Frame *>(m_frame))
{
    setObjectName(QStringLiteral("SetDecoderProf_Form"));
}

TSetDecoderProf_Form &TSetDecoderProf_Form::Instance(QWidget *Owner)
{
    return ChooserInstance(SetDecoderProf_Form, Owner);
}
