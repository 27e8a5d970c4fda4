#pragma once
// The lines of a marked area: the begin and end texts that find its lines, and the rows of the
// area as line records, rows of the main grid or of the list the filter result grid shows.
#include "engine/datadefs.h"
#include "engine/lineexport.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class TTextList;

namespace engine {

// The first line at or after Start (up to the last record) whose text holds Text as bytes,
// case-sensitive; -1 for an empty text, a start beyond the last line, or no such line.
std::int32_t FindAreaText(const TTextList &Text, const TStringObjectArray &Records, const QByteArray &Needle,
                          std::int32_t Start);

// Rows first .. last of an area. With a list the rows index the list (rows of the filter result
// grid); without one they are line numbers.
struct AreaRows
{
    const TTextList &Text;
    const TStringObjectArray &Records;
    const TCardinalArray *List = nullptr;
    std::int32_t First = 0, Last = -1;
    // The file's own bytes, for a copy that is read again as a log: converting them here too
    // would convert them twice.
    bool RawBytes = false;

    std::int64_t count() const { return Last >= First ? std::int64_t(Last) - First + 1 : 0; }
    // The record of a row; none when the row holds no line.
    std::optional<TStringObject> record(std::int32_t Row) const;
    // Line i of the area (counted from First); empty when the row holds no line.
    QByteArray line(std::int64_t i) const;
    ExportLineSource lines() const
    {
        return [this](std::int64_t i) { return line(i); };
    }
    // Every line of the area, each followed by CR LF.
    QByteArray text() const;
};

} // namespace engine
