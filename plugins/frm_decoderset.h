#pragma once
// The decoder chooser: the decoder list in a window of its own, handing back a message type.
#include "plugins/fr_decoderset.h"
#include "plugins/listchooserform.h"

class TDecoderSet_Form : public TListChooserForm
{
    Q_OBJECT
public:
    explicit TDecoderSet_Form(QWidget *parent = nullptr);
    static TDecoderSet_Form &Instance(QWidget *Owner);

    TDecoderSet_Frame *ListFrame;
    TDecoderMsgId Selected;

protected:
    void toFrame() override { ListFrame->SelectedMsg = Selected; }
    void fromFrame() override { Selected = ListFrame->SelectedMsg; }
};

extern QPointer<TDecoderSet_Form> DecoderSet_Form;
