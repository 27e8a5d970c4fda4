#include "viewer/fr_qkhex.h"

#include "components/HexGrid.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton *barButton(QWidget *parent, const QString &caption, bool checkable)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

constexpr TColor SkyBlue = 0xF0CAA6;

} // namespace

THexFile_Frame::THexFile_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HexFile_Frame1"));
    auto *toolBar = new QWidget(this);
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    HexGrid_TB = barButton(toolBar, QStringLiteral("Hex"), true);
    DecGrid_TB = barButton(toolBar, QStringLiteral("Dec"), true);
    CopyAll_TB = barButton(toolBar, QStringLiteral("Copy all"), false);
    CopySel_TB = barButton(toolBar, QStringLiteral("Copy selection"), false);
    HexGrid_TB->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(HexGrid_TB);
    modes->addButton(DecGrid_TB);
    for (QToolButton *button : {HexGrid_TB, DecGrid_TB, CopyAll_TB, CopySel_TB})
        bar->addWidget(button);
    bar->addStretch(1);

    Grid_Panel = new QWidget(this);
    auto *panel = new QHBoxLayout(Grid_Panel);
    panel->setContentsMargins(0, 0, 0, 0);
    HexGrid1 = new THexGrid(Grid_Panel);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    HexGrid1->setFont(font);
    QFont fixedFont = font;
    HexGrid1->SetFixedFont(fixedFont);
    HexGrid1->SetAscii(true);
    HexGrid1->SetBlockColor(SkyBlue);
    HexGrid1->SetBlockMarker(false);
    HexGrid1->SetSelColor(0x8080FF);
    HexGrid1->SetSelFontColor(0xFFFFFF);
    HexGrid1->SetRangeSelect(true);
    HexGrid1->SetMouseSelect(msLDblClick);
    HexGrid1->SetKeySelect(QLatin1Char('S'));
    HexGrid1->SetSelSearchRes(true);
    panel->addWidget(HexGrid1);
    panel->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(Grid_Panel, 1);

    connect(HexGrid_TB, &QToolButton::clicked, this, &THexFile_Frame::HexGrid_TBClick);
    connect(DecGrid_TB, &QToolButton::clicked, this, &THexFile_Frame::DecGrid_TBClick);
    connect(CopyAll_TB, &QToolButton::clicked, this, &THexFile_Frame::CopyAll_TBClick);
    connect(CopySel_TB, &QToolButton::clicked, this, &THexFile_Frame::CopySel_TBClick);
    SetWidths(HexGridWidth, HexFrameWidth);
}

void THexFile_Frame::ShowData(std::shared_ptr<ByteSource> Data)
{
    HexGrid1->SetStream(std::move(Data));
    SelectHexMode();
}

void THexFile_Frame::HexGrid_TBClick()
{
    HexGrid_TB->setChecked(true);
    HexGrid1->SetGridMode(gmHex);
    SetWidths(HexGridWidth, HexFrameWidth);
}

void THexFile_Frame::DecGrid_TBClick()
{
    DecGrid_TB->setChecked(true);
    HexGrid1->SetGridMode(gmDec);
    SetWidths(DecGridWidth, DecFrameWidth);
}

void THexFile_Frame::CopySel_TBClick()
{
    HexGrid1->CopyToClipboard();
}

void THexFile_Frame::CopyAll_TBClick()
{
    if (!HexGrid1->HasData() || HexGrid1->DataSize() == 0)
        return;
    HexGrid1->SetSelStart(0);
    HexGrid1->SetSelLength(HexGrid1->DataSize());
    CopySel_TBClick();
}

int THexFile_Frame::GridWidthFor(int TableWidth) const
{
    // Wider than the table's width where this font needs it, so no column hides behind the
    // scroll bar.
    const int needed = HexGrid1->ContentWidth() + HexGrid1->verticalScrollBar()->sizeHint().width()
                       + 2 * HexGrid1->frameWidth();
    return std::max(TableWidth, needed);
}

void THexFile_Frame::SetWidths(int Grid, int Frame)
{
    // The frame fills the window; its width is the least it takes, so the grid always fits.
    const int grid = GridWidthFor(Grid);
    HexGrid1->setFixedWidth(grid);
    setMinimumWidth(Frame + grid - Grid);
}
