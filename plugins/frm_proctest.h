#pragma once
// The data processor test window: loads a processor library by hand and calls every export.
#include "plugins/plugintestform.h"

#include <QPointer>

#include <functional>

class TProcTest_Form : public TPluginTestForm
{
    Q_OBJECT
public:
    explicit TProcTest_Form(QWidget *parent = nullptr);

    QToolButton *OpenDialog_TB, *DialogHandle_TB, *InitDialog_TB, *Clear_TB1, *Clear_TB2, *Hex_TB, *HexMsg_TB,
        *HexParam_TB;
    // Test seam: answers the input file dialog (empty for Cancel) while set.
    std::function<QString()> FilePicker;

    void UpdateButtons() override;
    void Start_TBClick();
    void OpenFile_TBClick();
};

extern QPointer<TProcTest_Form> ProcTest_Form;
