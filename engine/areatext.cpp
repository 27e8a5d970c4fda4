#include "engine/areatext.h"

#include "engine/clTextList.h"

namespace engine {

std::int32_t FindAreaText(const TTextList &Text, const TStringObjectArray &Records, const QByteArray &Needle,
                          std::int32_t Start)
{
    if (Needle.isEmpty() || Start < 0)
        return -1;
    for (std::size_t i = std::size_t(Start); i < Records.size(); ++i)
        if (Text.GetLine(std::int32_t(i), Records[i].iChunk).contains(Needle))
            return std::int32_t(i);
    return -1;
}

std::optional<TStringObject> AreaRows::record(std::int32_t Row) const
{
    if (Row < 0)
        return std::nullopt;
    std::size_t line = std::size_t(Row);
    if (List) {
        if (line >= List->size())
            return std::nullopt;
        line = (*List)[line];
    }
    if (line >= Records.size())
        return std::nullopt;
    return Records[line];
}

QByteArray AreaRows::line(std::int64_t i) const
{
    const std::optional<TStringObject> found = record(std::int32_t(First + i));
    if (!found)
        return {};
    return RawBytes ? Text.GetRawLine(found->iLine, found->iChunk) : Text.GetLine(found->iLine, found->iChunk);
}

QByteArray AreaRows::text() const
{
    QByteArray all;
    for (std::int64_t i = 0; i < count(); ++i) {
        all += line(i);
        all += "\r\n";
    }
    return all;
}

} // namespace engine
