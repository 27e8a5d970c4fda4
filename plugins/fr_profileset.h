#pragma once
// The decoder profile list: add, duplicate, edit and delete. Used on the settings dialog's
// profile page and in the profile chooser.
#include "plugins/pluginlistframe.h"

class TProfileSet_Frame : public TEntryListFrame
{
    Q_OBJECT
public:
    explicit TProfileSet_Frame(QWidget *parent = nullptr);

    QToolButton *Add_TB, *Edit_TB, *Del_TB, *Dupl_TB;

    void InitList() override;
    void ShowList() override;
    void CloseList() override;

    void Add_TBClick();
    void Dupl_TBClick();
    void Edit_TBClick();
    void Del_TBClick();

private:
    void fillList(std::optional<std::int32_t> Idx);
    void showFocusedInfo();
};
