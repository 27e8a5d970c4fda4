#include "hexdump/frm_block.h"

#include "platform/colorref.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>

namespace nibblet {

namespace {

struct NamedColor
{
    const char *name;
    std::uint32_t color; // $00BBGGRR
};

// The platform's colour list with its extended colours; "Custom..." picks any other.
const NamedColor kColors[] = {
    {"Black", 0x000000},   {"Maroon", 0x000080}, {"Green", 0x008000},      {"Olive", 0x008080},
    {"Navy", 0x800000},    {"Purple", 0x800080}, {"Teal", 0x808000},       {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},  {"Red", 0x0000FF},    {"Lime", 0x00FF00},       {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},    {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},      {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
};

QLineEdit *edit(QWidget *parent, int x, int y)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(x, y, 150, 23);
    return e;
}

void label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y + 3);
}

} // namespace

TBlock_Form::TBlock_Form(TNibbletSettings &Settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(Settings)
{
    setWindowTitle(QStringLiteral("Block-Marker"));
    setFixedSize(474, 280);
    Activate_CB = new QCheckBox(QStringLiteral("Activate"), this);
    Activate_CB->move(16, 12);

    auto *offsetGroup = new QGroupBox(QStringLiteral(" Offset "), this);
    offsetGroup->setGeometry(8, 40, 225, 90);
    label(offsetGroup, QStringLiteral("Hex"), 10, 22);
    OffHex_Edit = edit(offsetGroup, 45, 22);
    label(offsetGroup, QStringLiteral("Dec"), 10, 54);
    OffDec_Edit = edit(offsetGroup, 45, 54);
    BitBtn1 = new QPushButton(QStringLiteral("current"), this);
    BitBtn1->setGeometry(8, 138, 100, 27);

    auto *sizeGroup = new QGroupBox(QStringLiteral(" Size "), this);
    sizeGroup->setGeometry(241, 40, 225, 90);
    label(sizeGroup, QStringLiteral("Hex"), 10, 22);
    SizeHex_Edit = edit(sizeGroup, 45, 22);
    label(sizeGroup, QStringLiteral("Dec"), 10, 54);
    SizeDec_Edit = edit(sizeGroup, 45, 54);

    auto *colorGroup = new QGroupBox(QStringLiteral(" Color "), this);
    colorGroup->setGeometry(241, 138, 225, 60);
    Block_ColorBox = new QComboBox(colorGroup);
    Block_ColorBox->setGeometry(10, 22, 205, 25);
    for (const NamedColor &c : kColors) {
        QPixmap swatch(16, 12);
        swatch.fill(platform::toQColor(c.color));
        Block_ColorBox->addItem(QIcon(swatch), QString::fromLatin1(c.name), c.color);
    }
    Block_ColorBox->addItem(QStringLiteral("Custom..."));
    connect(Block_ColorBox, &QComboBox::activated, this, [this](int index) {
        if (Block_ColorBox->itemData(index).isValid())
            return;
        const QColor picked = QColorDialog::getColor(platform::toQColor(m_settings.blockColor), this);
        ShowColor(picked.isValid() ? platform::fromQColor(picked) : m_settings.blockColor);
    });

    OK_BitBtn = new QPushButton(QStringLiteral("OK"), this);
    OK_BitBtn->setGeometry(366, 240, 100, 30);
    OK_BitBtn->setDefault(true);

    m_offset = new EditPair(OffHex_Edit, OffDec_Edit, this);
    m_size = new EditPair(SizeHex_Edit, SizeDec_Edit, this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { m_offset->SetDecimal(CursorOffset()); });
    connect(OK_BitBtn, &QPushButton::clicked, this, [this] {
        Store();
        accept();
    });
}

void TBlock_Form::ShowColor(std::uint32_t Color)
{
    int index = Block_ColorBox->findData(Color);
    if (index < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(platform::toQColor(Color));
        index = Block_ColorBox->count() - 1;
        Block_ColorBox->insertItem(index, QIcon(swatch), QStringLiteral("Custom"), Color);
    }
    Block_ColorBox->setCurrentIndex(index);
}

std::uint32_t TBlock_Form::ChosenColor() const
{
    const QVariant data = Block_ColorBox->currentData();
    return data.isValid() ? data.toUInt() : m_settings.blockColor;
}

void TBlock_Form::showEvent(QShowEvent *event)
{
    const std::int64_t size = DataSize();
    m_offset->SetLimits(0, size);
    m_size->SetLimits(1, size);
    ShowColor(m_settings.blockColor);
    m_size->SetDecimal(m_settings.blockSize);
    m_offset->SetDecimal(m_settings.blockOff);
    Activate_CB->setChecked(m_settings.blockAct);
    QDialog::showEvent(event);
}

void TBlock_Form::Store()
{
    m_settings.blockColor = ChosenColor();
    m_settings.blockSize = SizeDec_Edit->text().toLongLong();
    m_settings.blockOff = OffDec_Edit->text().toLongLong();
    m_settings.blockAct = Activate_CB->isChecked();
}

} // namespace nibblet
