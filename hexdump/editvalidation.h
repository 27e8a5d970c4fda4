#pragma once
// The rules of the hex/decimal edit pairs of the block and go-to dialogs: what an entered text
// becomes, read as a 64-bit number and kept within its limits.
#include <QString>

#include <cstdint>

namespace nibblet {

struct ValidatedEntry
{
    QString text;             // what the edit shows afterwards
    std::int64_t value = 0;
    bool replaced = false;    // the text was changed, and is selected for the next typing
};

// Empty becomes "0"; other characters than digits are dropped; a value below Min or above Max
// becomes that limit.
ValidatedEntry ValidateDecimal(const QString &Text, std::int64_t Max, std::int64_t Min);
// The same in hex: a text with other characters goes through NormalizeHexText with padding.
ValidatedEntry ValidateHex(const QString &Text, std::int64_t Max, std::int64_t Min);

} // namespace nibblet
