#include "plugins/frm_preprocset.h"

#include "engine/datadefs.h"

QPointer<TPreProcSet_Form> PreProcSet_Form;

TPreProcSet_Form::TPreProcSet_Form(QWidget *parent)
    : TEntryChooserForm(new TPreProcSet_Frame, QStringLiteral("Pre-Processor Setup"), QString(), 530,
                        QStringLiteral("Help/index.html#3.5%20Data%20Processors"), parent),
      ListFrame(static_cast<TPreProcSet_Frame *>(m_frame))
{
    setObjectName(QStringLiteral("PreProcSet_Form"));
}

TPreProcSet_Form &TPreProcSet_Form::Instance(QWidget *Owner)
{
    return ChooserInstance(PreProcSet_Form, Owner);
}
