#pragma once
// The main window's rules that need no window: the command line, the block walk, the status
// bar and information popup texts, and the go-to arithmetic.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace nibblet {

struct NibbletCommandLine
{
    QString file;         // after the last "-f"
    bool fileGiven = false;
    bool csvHex = false;  // "-x"
};
// Arguments after the program's name; "-f" and "-x" match exactly, the rest is ignored.
NibbletCommandLine ParseCommandLine(const QStringList &Arguments);

// Block commands at cursor offset C with block offset BO and size BS; nothing for BS 0.
std::optional<std::int64_t> NextBlockTarget(std::int64_t C, std::int64_t BO, std::int64_t BS);
// The last byte of the previous block; the first block's start when there is none.
std::optional<std::int64_t> PreviousBlockTarget(std::int64_t C, std::int64_t BO, std::int64_t BS);
// The start of the block that holds C; nothing before the first block.
std::optional<std::int64_t> CurrentBlockStart(std::int64_t C, std::int64_t BO, std::int64_t BS);

// Status bar: the cursor offset as "1.2345 [74.565]"; empty for -1.
QString CursorOffsetText(std::int64_t C);
// Eight binary digits in two groups, "0100.0001"; empty for no byte (-1).
QString GroupedBinText(int Byte);
// The 1-based block number at C, empty when blocks are off or C is before them.
QString BlockNumberText(std::int64_t C, bool Marker, std::int64_t BO, std::int64_t BS);

// The information popup's lines.
QString PopupSizeText(std::int64_t Size, bool HasData);
QString PopupRangeText(std::int64_t Length);
QString PopupBlockText(bool Marker, std::int64_t BlockSize);

// The go-to target from the cursor offset (Base, -1 for none), the entered Value and the
// add/subtract boxes; the grid moves only to offsets within the data.
std::int64_t GoToTarget(std::int64_t Base, std::int64_t Value, bool Add, bool Sub);

} // namespace nibblet
