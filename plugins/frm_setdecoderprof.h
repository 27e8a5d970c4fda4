#pragma once
// A chooser window around its list frame; see TEntryChooserForm.
#include "plugins/fr_profileset.h"
#include "plugins/listchooserform.h"

class TSetDecoderProf_Form : public TEntryChooserForm
{
    Q_OBJECT
public:
    explicit TSetDecoderProf_Form(QWidget *parent = nullptr);
    static TSetDecoderProf_Form &Instance(QWidget *Owner);

    TProfileSet_Frame *ListFrame;
};

extern QPointer<TSetDecoderProf_Form> SetDecoderProf_Form;
