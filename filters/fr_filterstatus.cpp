#include "filters/fr_filterstatus.h"

#include "routines/textroutines.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr platform::ColorRef kUnlitBrush = 0x808080;
constexpr platform::ColorRef kUnlitFont = 0xC0C0C0;
constexpr int kLampWidth = 15;
constexpr int kLampHeight = 14;
constexpr platform::ColorRef kMarkComplete = 0x80FF80;
constexpr platform::ColorRef kMarkHalf = 0x8080FF;

QString lampName(int n)
{
    return QStringLiteral("FltStatPanel_%1").arg(n);
}

void paintLamp(QLabel *lamp, platform::ColorRef brush, platform::ColorRef font, bool lowered)
{
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Window, platform::toQColor(brush));
    palette.setColor(QPalette::WindowText, platform::toQColor(font));
    lamp->setPalette(palette);
    lamp->setFrameStyle(lowered ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    lamp->setLineWidth(1);
    lamp->update();
}

} // namespace

TFilterStatus_Frame::TFilterStatus_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FilterStatus_Frame"));
}

QLabel *TFilterStatus_Frame::Lamp(int n) const
{
    return findChild<QLabel *>(lampName(n), Qt::FindDirectChildrenOnly);
}

bool TFilterStatus_Frame::LampLit(int n) const
{
    const QLabel *lamp = Lamp(n);
    return lamp && lamp->frameShape() != QFrame::NoFrame;
}

void CreateFilterStatusPanels(TFilterStatus_Frame *Frame, bool Create)
{
    if (!Frame)
        return;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        if (Create && !Frame->Lamp(n)) {
            auto *made = new QLabel(Frame);
            made->setObjectName(lampName(n));
        }
        QLabel *lamp = Frame->Lamp(n);
        if (!lamp)
            continue;
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(7);
        lamp->setFont(font);
        lamp->setText(QString::fromLatin1(ZeroPad(QByteArray::number(n), 2)));
        lamp->setAlignment(Qt::AlignCenter);
        lamp->setAutoFillBackground(true);
        lamp->setGeometry(kLampWidth * (n - 1), 0, kLampWidth, kLampHeight);
        paintLamp(lamp, kUnlitBrush, kUnlitFont, false);
        lamp->show();
    }
    Frame->resize(kLampWidth * FilterSlotCount, kLampHeight);
    Frame->setMinimumSize(Frame->size());
}

void SetFilterStatusLamp(TFilterStatus_Frame *Frame, int Slot, bool Lit)
{
    if (!Frame || Slot < 1 || Slot > FilterSlotCount)
        return;
    QLabel *lamp = Frame->Lamp(Slot);
    if (!lamp)
        return;
    if (Lit)
        paintLamp(lamp, FilterSlots[Slot].BkgndColor, FilterSlots[Slot].FontColor, true);
    else
        paintLamp(lamp, kUnlitBrush, kUnlitFont, false);
}

void UpdateFilterStatusPanels(TFilterStatus_Frame *Frame, const TStringObject &Record, bool Reset)
{
    if (Reset) {
        CreateFilterStatusPanels(Frame, false);
        return;
    }
    for (int n = 1; n <= FilterSlotCount; ++n)
        SetFilterStatusLamp(Frame, n, (Record.iMatchBits & SlotMaskBit(n)) && FilterSlots[n].bEnabled);
}

void UpdateResultStatusPanels(TFilterStatus_Frame *Frame, const TStringObject &Record, bool Reset)
{
    UpdateFilterStatusPanels(Frame, Record, Reset);
}

QString GroupedNumber(std::int64_t Value, QChar Separator)
{
    // Grouped here rather than by the byte routine: a locale's separator need not be ASCII
    // (a narrow no-break space in French).
    const QString digits = QString::number(qlonglong(Value));
    const qsizetype sign = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString grouped = digits;
    for (qsizetype at = digits.size() - 3; at > sign; at -= 3)
        grouped.insert(at, Separator);
    return grouped;
}

QString LineStatusText(std::int64_t Row, std::int64_t Count, const QLocale &Locale)
{
    const QString group = Locale.groupSeparator();
    const QChar separator = group.isEmpty() ? QChar(u'.') : group.front();
    return GroupedNumber(Row + 1, separator) + QStringLiteral(" / ") + GroupedNumber(Count, separator);
}

void SetStatusFieldColor(QLabel *Field, std::optional<platform::ColorRef> Color)
{
    Field->setAutoFillBackground(Color.has_value());
    QPalette palette = Field->palette();
    palette.setColor(QPalette::Window,
                     Color ? platform::toQColor(*Color) : QApplication::palette().color(QPalette::Button));
    Field->setPalette(palette);
}

void ShowMarkField(QLabel *Field, std::int64_t First, std::int64_t Last)
{
    if (First < 0 && Last < 0) {
        Field->setText(QStringLiteral("0"));
        SetStatusFieldColor(Field, std::nullopt);
    } else if (First >= 0 && Last >= 0) {
        Field->setText(GroupedNumber(Last - First + 1, u'.'));
        SetStatusFieldColor(Field, kMarkComplete);
    } else {
        Field->clear();
        SetStatusFieldColor(Field, kMarkHalf);
    }
}
