#pragma once
// The data processor list: add, edit, delete and test. Used on the settings dialog's processor
// page and in the processor chooser.
#include "plugins/pluginlistframe.h"

class TPreProcSet_Frame : public TEntryListFrame
{
    Q_OBJECT
public:
    explicit TPreProcSet_Frame(QWidget *parent = nullptr);

    QToolButton *Add_TB, *Edit_TB, *Del_TB, *TestProc_TB;
    std::int32_t WidthSet = 0;

    void InitList() override;
    void ShowList() override;
    void CloseList() override;

    void Add_TBClick();
    void Edit_TBClick();
    void Del_TBClick();
    void TestProc_TBClick();

private:
    // Fills the list and focuses the row of Idx (none: the first row).
    void fillList(std::optional<std::int32_t> Idx);
    void showFocusedInfo();
};
