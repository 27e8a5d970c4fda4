#include "fr_bingrid.h"

#include "components/hexgridpaint.h"
#include "viewer/engine/GenRout.h"
#include "viewer/hexframe/fr_HexGrid.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pagelyn {

std::optional<QString> SelectionFieldText(const QByteArray &Bits)
{
    if (Bits.size() > 255)
        return std::nullopt;
    QString text = GroupText(QString::fromLatin1(Bits), 4, QStringLiteral("."));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

TBinGrid_Frame::TBinGrid_Frame(THexGrid_Frame *ParentFrame, QWidget *parent)
    : QFrame(parent)
    , m_parentFrame(ParentFrame)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QFrame(this);
    ToolBar1->setFixedHeight(29);
    using hexgridpaint::SpeedButton;
    HexGrid_TB = SpeedButton(ToolBar1, 4, QStringLiteral("H"), QStringLiteral("Show Hex"), false);
    ByteMode_TB = SpeedButton(ToolBar1, 36, QStringLiteral("8"), QStringLiteral("Byte Mode"), true);
    StreamMode_TB = SpeedButton(ToolBar1, 59, QStringLiteral("S"), QStringLiteral("Stream Mode"), true);
    Little_TB = SpeedButton(ToolBar1, 90, QStringLiteral("L"), QStringLiteral("Little Endian"), true);
    Big_TB = SpeedButton(ToolBar1, 113, QStringLiteral("B"), QStringLiteral("Big Endian"), true);
    for (auto pair : {std::pair{ByteMode_TB, StreamMode_TB}, std::pair{Little_TB, Big_TB}}) {
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    ByteMode_TB->setChecked(true);
    Little_TB->setChecked(true);
    Byte_SpinEdit = new QSpinBox(ToolBar1);
    Byte_SpinEdit->setGeometry(146, 3, 40, 22);
    Byte_SpinEdit->setRange(1, 4);
    Byte_SpinEdit->setValue(1);
    Bytes_Label = new QLabel(QStringLiteral("byte(s)"), ToolBar1);
    Bytes_Label->setGeometry(190, 3, 50, 22);
    layout->addWidget(ToolBar1);

    QvBinGrid1 = new TQvBinGrid(this);
    QvBinGrid1->SetBinGridBytes(1);
    QvBinGrid1->SetBinGridOptions(boHexCol | boDecimal);
    QvBinGrid1->SetBinGridMode(gmByte);
    QvBinGrid1->SetBinGridSelColor(0xB9B9FF);
    QvBinGrid1->SetBinGridSelFontColor(0x000000);
    QvBinGrid1->SetDefaultColWidth(13);
    QvBinGrid1->SetColWidth(0, std::max(28, QvBinGrid1->ColWidth(0)));
    QvBinGrid1->SetFixedRowHeight(12);
    QvBinGrid1->SetDefaultRowHeight(17);
    layout->addWidget(QvBinGrid1, 1);

    Bottom_Panel = new QFrame(this);
    Bottom_Panel->setFixedHeight(41);
    Selection_Label = new QLabel(QStringLiteral("Selection"), Bottom_Panel);
    Selection_Label->setGeometry(8, 12, 56, 18);
    Selection_Edit = new QLineEdit(Bottom_Panel);
    Selection_Edit->setReadOnly(true);
    Selection_Edit->setGeometry(68, 9, 200, 23);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    Selection_Edit->setFont(font);
    QPalette palette = Selection_Edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    Selection_Edit->setPalette(palette);
    layout->addWidget(Bottom_Panel);

    connect(HexGrid_TB, &QToolButton::clicked, this, &TBinGrid_Frame::HexGrid_TBClick);
    connect(ByteMode_TB, &QToolButton::clicked, this, &TBinGrid_Frame::ByteMode_TBClick);
    connect(StreamMode_TB, &QToolButton::clicked, this, &TBinGrid_Frame::StreamMode_TBClick);
    connect(Little_TB, &QToolButton::clicked, this, &TBinGrid_Frame::Little_TBClick);
    connect(Big_TB, &QToolButton::clicked, this, &TBinGrid_Frame::Big_TBClick);
    connect(Byte_SpinEdit, &QSpinBox::valueChanged, this, &TBinGrid_Frame::Byte_SpinEditChange);
}

void TBinGrid_Frame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    Selection_Edit->resize(std::max(20, width() - Selection_Edit->x() - 10), Selection_Edit->height());
}

void TBinGrid_Frame::ShowSelection()
{
    if (const auto text = SelectionFieldText(QvBinGrid1->SelectionBits()))
        Selection_Edit->setText(*text);
    ScrollToSelection();
}

void TBinGrid_Frame::ScrollToSelection()
{
    const std::int64_t r = QvBinGrid1->Field().FirstByte() / QvBinGrid1->BinGridBytes();
    const std::int64_t last = QvBinGrid1->RowCount() - 1;
    // The row above the field's row comes to the top, as context.
    if (r < 1) {
        QvBinGrid1->SetRow(1);
        QvBinGrid1->SetTopRow(1);
        return;
    }
    QvBinGrid1->SetRow(std::min(r + 1, last));
    QvBinGrid1->SetTopRow(std::min(r, last));
}

void TBinGrid_Frame::AttachToParent()
{
    ShowSelection();
}

void TBinGrid_Frame::HexGrid_TBClick()
{
    const QPointer<THexGrid_Frame> parentFrame = m_parentFrame;
    if (!parentFrame)
        return;
    const std::int64_t first = QvBinGrid1->BinGridSelPos();
    parentFrame->ShowByteView();
    parentFrame->GoToOffset(true, first);
    if (!parentFrame)
        return;
    parentFrame->NotifyPending = true;
    parentFrame->ApplyClick(true);
}

void TBinGrid_Frame::ByteMode_TBClick()
{
    QvBinGrid1->SetBinGridMode(gmByte);
    ShowSelection();
}

void TBinGrid_Frame::StreamMode_TBClick()
{
    QvBinGrid1->SetBinGridMode(gmStream);
    // A stream is read in the order it arrives.
    Big_TB->setChecked(true);
    QvBinGrid1->SetBinGridSelKind(skBig);
    ShowSelection();
}

void TBinGrid_Frame::Little_TBClick()
{
    QvBinGrid1->SetBinGridSelKind(skLittle);
    ShowSelection();
}

void TBinGrid_Frame::Big_TBClick()
{
    QvBinGrid1->SetBinGridSelKind(skBig);
    ShowSelection();
}

void TBinGrid_Frame::Byte_SpinEditChange()
{
    QvBinGrid1->SetBinGridBytes(Byte_SpinEdit->value());
    ShowSelection();
}

} // namespace pagelyn
