#pragma once
// The message area of the direct decoder: a box for a message as hex digits (typed, pasted or
// pulled from the main window's selection) and a byte grid below it that shows and copies the
// same bytes in hex or decimal.
#include <QByteArray>
#include <QFrame>

#include <functional>

class QKeyEvent;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class THexGrid;

// Whether the message box takes this key: hex digits, backspace, Enter, the clipboard keys and
// navigation. Every other key, typed character or not, is dropped.
bool MsgBoxKeyAllowed(const QKeyEvent &Event);

class TMsgDecoder_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TMsgDecoder_Frame(QWidget *parent = nullptr);

    // The text a middle click puts into the box: the main window's selected text or current line
    // (set by the owner).
    std::function<QByteArray()> SelectedText;

    void ClearGridRef();
    void InitFrame();
    void UpdateGrid();

    QPlainTextEdit *Msg_Memo;
    QSplitter *Splitter1;
    QToolBar *ToolBar2;
    QToolButton *HexGrid_TB, *DecGrid_TB, *CopyAll_TB, *CopySel_TB;
    QWidget *Hex_Panel;
    THexGrid *Grid = nullptr;
    QByteArray MsgHex;

    void HexGrid_TBClick();
    void DecGrid_TBClick();
    void CopyAll_TBClick();
    void CopySel_TBClick();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UseGridMode(bool Hex);
};
