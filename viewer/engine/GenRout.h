#pragma once
// Text routines of the viewer's byte grids and XML view on digit texts: padding, grouping, hex
// digit filtering and bits. They are the suite's shared byte-text routines in the viewer's terms.
#include <QString>

#include <cstdint>

namespace pagelyn {

// Pads Text with "0" on the left to MinLength, then puts Separator between groups of GroupSize
// counted from the right (no grouping for GroupSize < 1).
QString FormatDigits(const QString &Text, int MinLength, int GroupSize, const QString &Separator);
QString ZeroPad(const QString &Text, int Length);
QString GroupText(const QString &Text, int GroupSize, const QString &Separator);
QString FilterHexDigits(const QString &Text);
// FilterHexDigits with a "0" in front of an odd count.
QString CleanHexText(const QString &Text);
QString IntToBin(std::uint32_t Value, int Bits);
bool IsDecimalDigits(const QString &Text);

} // namespace pagelyn
