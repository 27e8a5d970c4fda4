#pragma once
// The hex view: the component library's hex grid over the processed file's bytes, in hex (16
// bytes a row) or decimal (10 bytes a row) mode, with copying of the marked or of all bytes.
#include <QFrame>

#include <memory>

class ByteSource;
class THexGrid;
class QToolButton;

class THexFile_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit THexFile_Frame(QWidget *parent = nullptr);

    QWidget *Grid_Panel;
    THexGrid *HexGrid1;
    QToolButton *HexGrid_TB;
    QToolButton *DecGrid_TB;
    QToolButton *CopyAll_TB;
    QToolButton *CopySel_TB;

    static constexpr int HexGridWidth = 680;
    static constexpr int HexFrameWidth = 690;
    static constexpr int DecGridWidth = 475;
    static constexpr int DecFrameWidth = 490;

    // The grid shows Data; then hex mode.
    void ShowData(std::shared_ptr<ByteSource> Data);
    void HexGrid_TBClick();
    void DecGrid_TBClick();
    void CopySel_TBClick();
    void CopyAll_TBClick();
    void SelectHexMode() { HexGrid_TBClick(); }
    // The grid's width in its present mode for the table's width of that mode.
    int GridWidthFor(int TableWidth) const;

private:
    void SetWidths(int Grid, int Frame);
};
