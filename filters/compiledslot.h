#pragma once
// Filter slots made ready for testing many lines: each slot's six patterns are prepared and its
// joins decided once per scan or paint, and every line is then tested as the bytes the line
// store holds, without copying it.
#include "engine/datadefs.h"
#include "routines/literalsearch.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace filters {

// What the tested bytes are.
enum class LineBytes {
    Utf8,   // the line as the line store delivers it
    Cp1252, // the raw bytes of a store that converts its lines from Windows-1252 (Utf8Dec); the
            // patterns are converted instead, so the result is that of the converted line
};

// The bytes that stand for a pattern's text in lines of the given kind; nothing when no such
// line can hold it: an empty text, a line end, or a character Windows-1252 has no byte for.
std::optional<QByteArray> patternBytes(const QString &text, LineBytes bytes);
// The text as a literal searched for in lines of the given kind.
LiteralFinder compilePattern(const QString &text, bool caseSensitive, LineBytes bytes);

class CompiledSlot
{
public:
    // Matches nothing.
    CompiledSlot() = default;
    explicit CompiledSlot(const TFilterConfig &slot, LineBytes bytes = LineBytes::Utf8);
    // With the main pattern given as its caller prepared it (upper-cased by the letter rule
    // unless the slot is case-sensitive), tested against delivered lines.
    CompiledSlot(const TFilterConfig &slot, QByteArrayView preparedMainPattern);

    bool matches(QByteArrayView line) const;

private:
    struct Test
    {
        LiteralFinder pattern;
        bool negated = false;
        bool holds(QByteArrayView line) const { return pattern.foundIn(line) != negated; }
    };
    enum class Join { MainOnly, And, Or };

    void compileAdditions(const TFilterConfig &slot, LineBytes bytes);
    bool additionsHold(QByteArrayView line) const;

    Test m_main;
    Join m_join = Join::MainOnly;
    bool m_additionsAnd = true;
    std::array<Test, AddFilterCount> m_additions;
    int m_additionCount = 0; // the active entries, in entry order
};

// All fifteen slots, compiled together for one scan or paint.
class CompiledSlotTable
{
public:
    CompiledSlotTable(const TFilterSlots &slotTable, LineBytes bytes);

    // Bit n-1 set for each slot n that the line matches, enabled or not.
    std::uint32_t matchBits(QByteArrayView line) const;
    // Bit n-1 set for each enabled slot n.
    std::uint32_t enabledBits() const { return m_enabled; }
    // The lowest-numbered enabled slot among the bits; 0 when there is none.
    int colouringSlot(std::uint32_t bits) const;

private:
    std::array<CompiledSlot, FilterSlotCount> m_slots;
    std::uint32_t m_enabled = 0;
};

} // namespace filters
