#pragma once
// A chooser window around its list frame; see TEntryChooserForm.
#include "plugins/fr_resviewerset.h"
#include "plugins/listchooserform.h"

class TSetupViewer_Form : public TEntryChooserForm
{
    Q_OBJECT
public:
    explicit TSetupViewer_Form(QWidget *parent = nullptr);
    static TSetupViewer_Form &Instance(QWidget *Owner);

    TResultViewerSet_Frame1 *ListFrame;
};

extern QPointer<TSetupViewer_Form> SetupViewer_Form;
