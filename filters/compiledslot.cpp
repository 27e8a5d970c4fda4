#include "filters/compiledslot.h"

#include "platform/cp1252.h"

#include <bit>

namespace filters {

namespace {

LiteralFinder::Case caseOf(bool caseSensitive)
{
    return caseSensitive ? LiteralFinder::Case::Sensitive : LiteralFinder::Case::FoldAsciiLetters;
}

} // namespace

std::optional<QByteArray> patternBytes(const QString &text, LineBytes bytes)
{
    QByteArray encoded;
    if (bytes == LineBytes::Utf8) {
        encoded = text.toUtf8();
    } else {
        encoded = platform::stringToCp1252(text);
        if (platform::cp1252ToString(encoded) != text)
            return std::nullopt;
    }
    if (encoded.isEmpty() || encoded.contains('\r') || encoded.contains('\n'))
        return std::nullopt;
    return encoded;
}

LiteralFinder compilePattern(const QString &text, bool caseSensitive, LineBytes bytes)
{
    const std::optional<QByteArray> needle = patternBytes(text, bytes);
    return needle ? LiteralFinder(*needle, caseOf(caseSensitive)) : LiteralFinder::never();
}

CompiledSlot::CompiledSlot(const TFilterConfig &slot, LineBytes bytes)
    : m_main{compilePattern(slot.sFilter, slot.bCase, bytes), slot.bNot}
{
    compileAdditions(slot, bytes);
}

CompiledSlot::CompiledSlot(const TFilterConfig &slot, QByteArrayView preparedMainPattern)
    : m_main{LiteralFinder(preparedMainPattern, caseOf(slot.bCase)), slot.bNot}
{
    compileAdditions(slot, LineBytes::Utf8);
}

void CompiledSlot::compileAdditions(const TFilterConfig &slot, LineBytes bytes)
{
    if (!slot.bAddFilter)
        return;
    m_join = slot.bAddFilterAnd ? Join::And : Join::Or;
    m_additionsAnd = slot.bAddAnd;
    for (const TAddFilter &entry : slot.aAddFilter)
        if (entry.bAct && !entry.sFilter.isEmpty())
            m_additions[std::size_t(m_additionCount++)] = {compilePattern(entry.sFilter, entry.bCase, bytes),
                                                           entry.bNot};
}

// Under AND the first failing entry decides, under OR the first holding one; without a
// deciding entry the last one's value stands, which is the join's neutral result.
bool CompiledSlot::additionsHold(QByteArrayView line) const
{
    for (int i = 0; i < m_additionCount; ++i)
        if (m_additions[std::size_t(i)].holds(line) != m_additionsAnd)
            return !m_additionsAnd;
    return m_additionsAnd;
}

bool CompiledSlot::matches(QByteArrayView line) const
{
    const bool main = m_main.holds(line);
    switch (m_join) {
    case Join::MainOnly:
        return main;
    case Join::And:
        return main && (m_additionCount == 0 || additionsHold(line));
    case Join::Or:
        return main || (m_additionCount > 0 && additionsHold(line));
    }
    return main;
}

CompiledSlotTable::CompiledSlotTable(const TFilterSlots &slotTable, LineBytes bytes)
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        m_slots[std::size_t(n - 1)] = CompiledSlot(slotTable[n], bytes);
        if (slotTable[n].bEnabled)
            m_enabled |= SlotMaskBit(n);
    }
}

std::uint32_t CompiledSlotTable::matchBits(QByteArrayView line) const
{
    std::uint32_t bits = 0;
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (m_slots[std::size_t(n - 1)].matches(line))
            bits |= SlotMaskBit(n);
    return bits;
}

int CompiledSlotTable::colouringSlot(std::uint32_t bits) const
{
    const std::uint32_t colouring = bits & m_enabled;
    return colouring == 0 ? 0 : std::countr_zero(colouring) + 1;
}

} // namespace filters
