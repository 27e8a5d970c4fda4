#pragma once
// The "Additional Info" window of the XML view: the selected row's additional information or
// its description.
#include "toolwindow.h"

namespace xmlview {

class TAddInfo_Form : public TMemoToolWindow
{
    Q_OBJECT

public:
    enum Mode { InfoMode, DescriptionMode };
    explicit TAddInfo_Form(QWidget *parent = nullptr);

    QAction *Info_TB;
    QAction *Description_TB;
    QPlainTextEdit *AddInfo_Memo;

protected:
    void showEvent(QShowEvent *event) override;
    bool refreshText() override;
    void afterFirstDocking() override;
};

} // namespace xmlview
