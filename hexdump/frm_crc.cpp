#include "hexdump/frm_crc.h"

#include "hexdump/GenRout.h"
#include "hexdump/u_crc.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace nibblet {

std::optional<std::uint32_t> ParseCrcValue(const QString &Text)
{
    if (Text.isEmpty() || Text.size() > 8 || !IsHexString(Text))
        return std::nullopt;
    bool ok = false;
    const auto value = Text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return std::uint32_t(value);
}

TCRC_Form::TCRC_Form(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("CRC"));
    resize(542, 265);
    // The outer width stays between 550 and 558 px: the client less a frame of about 8.
    setMinimumWidth(542);
    setMaximumWidth(550);

    Copy_TB = new QToolButton(this);
    Copy_TB->setText(QStringLiteral("Paste"));
    Copy_TB->setToolTip(QStringLiteral("Paste from Clipboard"));
    Copy_TB->setGeometry(4, 2, 60, 24);
    Clear_TB = new QToolButton(this);
    Clear_TB->setText(QStringLiteral("Clear"));
    Clear_TB->setGeometry(66, 2, 60, 24);

    CRCInput_Memo = new QPlainTextEdit(this);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(15);
    courier.setStyleHint(QFont::Monospace);
    CRCInput_Memo->setFont(courier);
    CRCInput_Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CRCInput_Memo->setGeometry(4, 30, 534, 140);

    CrcMode_ComboBox = new QComboBox(this);
    CrcMode_ComboBox->addItems({QStringLiteral("CRC 16 CCITT"), QStringLiteral("CRC 16 CCITT w"),
                                QStringLiteral("CRC 16 Standard"), QStringLiteral("CRC 32 Standard"),
                                QStringLiteral("CRC 32 DVB"), QString()});
    CrcMode_ComboBox->setGeometry(4, 192, 150, 24);

    const auto *hexKeys = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), this);
    (new QLabel(QStringLiteral("Initial [hex]"), this))->setGeometry(164, 174, 100, 16);
    InitVal_Edit = new QLineEdit(this);
    InitVal_Edit->setValidator(hexKeys);
    InitVal_Edit->setGeometry(164, 192, 90, 24);
    (new QLabel(QStringLiteral("XOR [hex]"), this))->setGeometry(262, 174, 100, 16);
    Xor_Edit = new QLineEdit(this);
    Xor_Edit->setValidator(hexKeys);
    Xor_Edit->setGeometry(262, 192, 90, 24);
    Not_CB = new QCheckBox(QStringLiteral("NOT result"), this);
    Not_CB->setGeometry(360, 194, 100, 20);
    (new QLabel(QStringLiteral("CRC"), this))->setGeometry(4, 222, 40, 16);
    Result_Edit = new QLineEdit(this);
    Result_Edit->setReadOnly(true);
    Result_Edit->setGeometry(4, 236, 150, 24);

    Calc_BitBtn = new QPushButton(QStringLiteral("Calculate"), this);
    Calc_BitBtn->setDefault(true);
    Calc_BitBtn->setGeometry(360, 232, 86, 28);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setGeometry(452, 232, 86, 28);

    connect(Copy_TB, &QToolButton::clicked, this,
            [this] { CRCInput_Memo->setPlainText(QApplication::clipboard()->text()); });
    connect(Clear_TB, &QToolButton::clicked, CRCInput_Memo, &QPlainTextEdit::clear);
    connect(CrcMode_ComboBox, &QComboBox::currentIndexChanged, this, &TCRC_Form::ApplyModeDefaults);
    connect(Calc_BitBtn, &QPushButton::clicked, this, &TCRC_Form::Calculate);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    CrcMode_ComboBox->setCurrentIndex(0);
    ApplyModeDefaults();
}

void TCRC_Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        CRCInput_Memo->clear();
        Result_Edit->clear();
        ApplyModeDefaults();
    }
    QDialog::showEvent(event);
}

void TCRC_Form::ApplyModeDefaults()
{
    const CrcDefaults d = DefaultsOf(CrcMode(CrcMode_ComboBox->currentIndex()));
    InitVal_Edit->setText(QString::fromLatin1(d.init));
    Xor_Edit->setText(QString::fromLatin1(d.xorValue));
    if (d.setsNot)
        Not_CB->setChecked(d.notResult);
}

void TCRC_Form::Error(const QString &Text)
{
    if (OnError)
        OnError(Text);
    else
        QMessageBox::critical(this, QString(), Text);
}

void TCRC_Form::Calculate()
{
    Result_Edit->clear();
    const QString hex = NormalizeHexText(CRCInput_Memo->toPlainText(), true);
    QByteArray bytes;
    if (hex.isEmpty() || !HexTextToBytes(hex, bytes) || bytes.isEmpty())
        return;
    const auto init = ParseCrcValue(InitVal_Edit->text());
    if (!init) {
        Error(QStringLiteral("Error : Initial Value"));
        return;
    }
    const auto xorValue = ParseCrcValue(Xor_Edit->text());
    if (!xorValue) {
        Error(QStringLiteral("Error : XOR Value"));
        return;
    }
    const auto mode = CrcMode(CrcMode_ComboBox->currentIndex());
    const int digits = ResultDigits(mode);
    if (digits == 0)
        return;
    const std::uint32_t crc = ComputeCrc(mode, *init, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                         bytes.size(), Not_CB->isChecked(), *xorValue);
    Result_Edit->setText(QStringLiteral("%1").arg(crc, digits, 16, QLatin1Char('0')).toUpper());
}

} // namespace nibblet
