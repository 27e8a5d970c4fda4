#pragma once
// The decoder test window: loads a decoder library by hand and calls its exports.
#include "plugins/plugintestform.h"

#include <QPointer>

class TTestDecoder_Form : public TPluginTestForm
{
    Q_OBJECT
public:
    explicit TTestDecoder_Form(QWidget *parent = nullptr);

    QToolButton *GetMsg_TB;

    void UpdateButtons() override;
    void Start_TBClick();

protected:
    void FormShow() override;
};

extern QPointer<TTestDecoder_Form> TestDecoder_Form;
