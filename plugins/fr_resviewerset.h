#pragma once
// The result viewer list: add, edit and delete viewer programs; the two built-in entries stay.
// Used on the settings dialog's result viewer page and in the result viewer chooser.
#include "plugins/pluginlistframe.h"

class TResultViewerSet_Frame1 : public TEntryListFrame
{
    Q_OBJECT
public:
    explicit TResultViewerSet_Frame1(QWidget *parent = nullptr);

    QToolButton *Add_TB, *Edit_TB, *Del_TB;

    void InitList() override;
    void ShowList() override;
    void CloseList() override;
    void FillList(std::optional<std::int32_t> Idx);

    void Add_TBClick();
    void EditEntry();
    void Del_TBClick();

private:
    void showFocusedInfo();
};
