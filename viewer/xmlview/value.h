#pragma once
// The value window of the XML view: the selected row's value as hex, as text or as ASCII.
#include "toolwindow.h"

namespace xmlview {

class TValue_Form : public TMemoToolWindow
{
    Q_OBJECT

public:
    enum Mode { HexMode, TextMode, AsciiMode };
    explicit TValue_Form(QWidget *parent = nullptr);

    QAction *Hex_TB;
    QAction *Text_TB;
    QAction *Ascii_TB;
    QPlainTextEdit *Value_Memo;

protected:
    bool refreshText() override;
    void refreshFailed() override;
    void afterFirstDocking() override;
};

} // namespace xmlview
