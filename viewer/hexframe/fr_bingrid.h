#pragma once
// The bit view that the hex grid frame shows in place of its byte grid: the bytes bit by bit,
// a tool bar for the reading mode, the byte order and the bytes a row, and the selected bit
// field as a grouped binary number.
#include "viewer/hexframe/QvBinGrid.h"

#include <QFrame>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace pagelyn {

class THexGrid_Frame;

// The field text shown for Bits: grouped by 4 from the right with "."; nothing for more than
// 255 digits, which leaves the shown text as it was.
std::optional<QString> SelectionFieldText(const QByteArray &Bits);

class TBinGrid_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TBinGrid_Frame(THexGrid_Frame *ParentFrame, QWidget *parent = nullptr);

    QFrame *ToolBar1;
    QToolButton *HexGrid_TB;
    QToolButton *ByteMode_TB;
    QToolButton *StreamMode_TB;
    QToolButton *Little_TB;
    QToolButton *Big_TB;
    QSpinBox *Byte_SpinEdit;
    QLabel *Bytes_Label;
    TQvBinGrid *QvBinGrid1;
    QFrame *Bottom_Panel;
    QLabel *Selection_Label;
    QLineEdit *Selection_Edit;

    void ShowSelection();
    // Called by the parent frame each time it shows the bit view.
    void AttachToParent();

    void HexGrid_TBClick();
    void ByteMode_TBClick();
    void StreamMode_TBClick();
    void Little_TBClick();
    void Big_TBClick();
    void Byte_SpinEditChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ScrollToSelection();

    QPointer<THexGrid_Frame> m_parentFrame;
};

} // namespace pagelyn
