#include "hexdump/editvalidation.h"

#include "hexdump/GenRout.h"

#include <limits>

namespace nibblet {

namespace {

// Digits already filtered; too many for 64 bits reads as the largest value.
std::int64_t readDigits(const QString &Digits, int Base)
{
    bool ok = false;
    const qulonglong value = Digits.toULongLong(&ok, Base);
    if (!ok || value > qulonglong(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(value);
}

ValidatedEntry validate(const QString &Text, std::int64_t Max, std::int64_t Min, int Base, bool DigitsOnly,
                        const QString &Cleaned)
{
    ValidatedEntry entry;
    entry.text = Text;
    if (Text.isEmpty()) {
        entry.text = QStringLiteral("0");
        entry.replaced = true;
    } else if (!DigitsOnly) {
        entry.text = Cleaned.isEmpty() ? QStringLiteral("0") : Cleaned;
        entry.replaced = true;
    }
    entry.value = readDigits(entry.text, Base);
    const auto write = [Base](std::int64_t v) {
        return Base == 16 ? HexOf(std::uint64_t(v)) : QString::number(v);
    };
    if (entry.value < Min) {
        entry.value = Min;
        entry.text = write(Min);
        entry.replaced = true;
    } else if (entry.value > Max) {
        entry.value = Max;
        entry.text = write(Max);
        entry.replaced = true;
    }
    return entry;
}

} // namespace

ValidatedEntry ValidateDecimal(const QString &Text, std::int64_t Max, std::int64_t Min)
{
    return validate(Text, Max, Min, 10, IsDecimalString(Text), FilterDecimalDigits(Text));
}

ValidatedEntry ValidateHex(const QString &Text, std::int64_t Max, std::int64_t Min)
{
    return validate(Text.toUpper(), Max, Min, 16, IsHexString(Text), NormalizeHexText(Text, true).toUpper());
}

} // namespace nibblet
