#include "hexdump/nibbletcommands.h"

#include "hexdump/GenRout.h"

#include <limits>

namespace nibblet {

namespace {

const QString kDot = QStringLiteral(".");

QString groupedDecimal(std::int64_t Value)
{
    return FormatDigitGroups(QString::number(Value), 3, kDot);
}

QString groupedHex(std::int64_t Value)
{
    return FormatDigitGroups(FormatGrouped(HexOf(std::uint64_t(Value)), 2, 0, {}), 4, kDot);
}

} // namespace

NibbletCommandLine ParseCommandLine(const QStringList &Arguments)
{
    NibbletCommandLine line;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        if (Arguments[i] == QLatin1String("-f")) {
            line.fileGiven = true;
            line.file = i + 1 < Arguments.size() ? Arguments[i + 1] : QString();
        } else if (Arguments[i] == QLatin1String("-x")) {
            line.csvHex = true;
        }
    }
    return line;
}

std::optional<std::int64_t> NextBlockTarget(std::int64_t C, std::int64_t BO, std::int64_t BS)
{
    if (BS <= 0)
        return std::nullopt;
    if (C < BO)
        return BO;
    return C - (C - BO) % BS + BS;
}

std::optional<std::int64_t> PreviousBlockTarget(std::int64_t C, std::int64_t BO, std::int64_t BS)
{
    if (BS <= 0)
        return std::nullopt;
    const std::int64_t d = C - BO;
    const std::int64_t t = d - d % BS - 1;
    return t > 0 ? BO + t : BO;
}

std::optional<std::int64_t> CurrentBlockStart(std::int64_t C, std::int64_t BO, std::int64_t BS)
{
    if (BS <= 0 || C < BO)
        return std::nullopt;
    return BO + (C - BO) / BS * BS;
}

QString CursorOffsetText(std::int64_t C)
{
    if (C < 0)
        return {};
    return groupedHex(C) + QStringLiteral(" [") + groupedDecimal(C) + QStringLiteral("]");
}

QString GroupedBinText(int Byte)
{
    if (Byte < 0)
        return {};
    return FormatDigitGroups(IntToBinText(std::uint64_t(Byte), 8), 4, kDot);
}

QString BlockNumberText(std::int64_t C, bool Marker, std::int64_t BO, std::int64_t BS)
{
    if (!Marker || BS <= 0 || C < 0 || C < BO)
        return {};
    return QString::number((C - BO) / BS + 1);
}

QString PopupSizeText(std::int64_t Size, bool HasData)
{
    return QStringLiteral("Size  : ") + (HasData ? groupedDecimal(Size) + QStringLiteral(" bytes") : QStringLiteral("0"));
}

QString PopupRangeText(std::int64_t Length)
{
    if (Length <= 0)
        return QStringLiteral("Range : 0");
    return QStringLiteral("Range : ") + groupedHex(Length) + QStringLiteral(" [") + groupedDecimal(Length)
        + QStringLiteral("] bytes");
}

QString PopupBlockText(bool Marker, std::int64_t BlockSize)
{
    return QStringLiteral("Block : ") + (Marker ? QString::number(BlockSize) + QStringLiteral(" bytes") : QStringLiteral("0"));
}

std::int64_t GoToTarget(std::int64_t Base, std::int64_t Value, bool Add, bool Sub)
{
    const std::int64_t base = Base < 0 ? 0 : Base;
    if (Add)
        return Value > std::numeric_limits<std::int64_t>::max() - base ? std::numeric_limits<std::int64_t>::max()
                                                                      : base + Value;
    if (Sub)
        return base - Value <= 0 ? 0 : base - Value;
    return Value;
}

} // namespace nibblet
