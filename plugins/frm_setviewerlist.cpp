#include "plugins/frm_setviewerlist.h"

#include "engine/datadefs.h"

QPointer<TSetupViewer_Form> SetupViewer_Form;

TSetupViewer_Form::TSetupViewer_Form(QWidget *parent)
    : TEntryChooserForm(new TResultViewerSet_Frame1, QStringLiteral("Setup Result-Viewer"), QStringLiteral("corvana_viewerlist_%1").arg(GetInstanceNo()), 0,
                        QStringLiteral("Help/index.html#3.6%20Result%20Viewers"), parent),
      ListFrame(static_cast<TResultViewerSet_Frame1 *>(m_frame))
{
    setObjectName(QStringLiteral("SetupViewer_Form"));
}

TSetupViewer_Form &TSetupViewer_Form::Instance(QWidget *Owner)
{
    return ChooserInstance(SetupViewer_Form, Owner);
}
