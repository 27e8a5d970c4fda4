#pragma once
// A chooser window around its list frame; see TEntryChooserForm.
#include "plugins/fr_preprocset.h"
#include "plugins/listchooserform.h"

class TPreProcSet_Form : public TEntryChooserForm
{
    Q_OBJECT
public:
    explicit TPreProcSet_Form(QWidget *parent = nullptr);
    static TPreProcSet_Form &Instance(QWidget *Owner);

    TPreProcSet_Frame *ListFrame;
};

extern QPointer<TPreProcSet_Form> PreProcSet_Form;
