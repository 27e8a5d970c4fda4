#include "plugins/resultbytes.h"

#include "core/routines/textroutines.h"

namespace results {

namespace {

std::optional<QByteArray> hexBytes(const QByteArray &Hex)
{
    QByteArray bytes;
    bytes.reserve(Hex.size() / 2);
    for (qsizetype i = 0; i + 1 < Hex.size(); i += 2) {
        bool ok = false;
        const int value = Hex.mid(i, 2).toInt(&ok, 16);
        if (!ok || Hex[i] == '-' || Hex[i] == '+' || Hex[i] == ' ')
            return std::nullopt;
        bytes.append(char(value));
    }
    return bytes;
}

QByteArray rowPos(const ResultTree &Tree, std::uint32_t Row)
{
    return PosText(Tree.Document(), Tree.Row(Row).node);
}

std::uint32_t rowSpan(const ResultTree &Tree, std::uint32_t Row, int Bit)
{
    return ByteSpan(DatLen(Tree.Document(), Tree.Row(Row).node), Bit);
}

} // namespace

std::optional<ByteViewCommand> MarkRowBytes(const ResultTree &Tree, std::uint32_t Row)
{
    const QByteArray pos = rowPos(Tree, Row);
    const qsizetype dot = pos.indexOf('.');
    const QByteArray bytePart = dot < 0 ? pos : pos.left(dot);
    std::uint32_t start = 0;
    int bit = 0;
    if (IsInteger(bytePart)) {
        start = std::uint32_t(bytePart.toInt());
        if (dot >= 0 && dot + 1 < pos.size()) {
            const std::optional<int> digit = PosBit(pos);
            if (!digit)
                return std::nullopt; // a conversion error: nothing is marked
            bit = *digit;
        }
    }
    const std::uint16_t flags = Tree.Row(Row).childCount > 0 ? ParentRowFlag : 0;
    return ByteViewCommand{start, true, flags, rowSpan(Tree, Row, bit)};
}

std::optional<OffsetSelection> SelectRowAtOffset(ResultTree &Tree, std::int32_t ResultNo, std::uint32_t Offset)
{
    if (Tree.RowCount() == 0)
        return std::nullopt;
    std::uint32_t r = 0;
    Tree.PopulateRow(r);
    while (r != None && Tree.Row(r).resultNo != ResultNo)
        r = Tree.NextRow(r);
    while (r != None && rowPos(Tree, r) != "0.0")
        r = Tree.NextRow(r);
    if (r == None)
        return std::nullopt;

    auto cur = std::uint32_t(Tree.Row(r).bytePos);
    std::uint32_t last = 0;
    bool past = false;
    while (Offset > cur) {
        const std::uint32_t next = Tree.NextRow(r);
        if (next == None) {
            past = true;
            break;
        }
        r = next;
        if (Tree.Row(r).resultNo != ResultNo) {
            r = Tree.PreviousRow(r);
            past = true;
            break;
        }
        while (Tree.Row(r).bytePos == -1) {
            r = Tree.NextRow(r);
            if (r == None)
                return std::nullopt;
        }
        cur = std::uint32_t(Tree.Row(r).bytePos);
        last = cur;
    }
    if (Offset != cur && !past) {
        r = Tree.PreviousRow(r);
        while (r != None && rowPos(Tree, r).isEmpty())
            r = Tree.PreviousRow(r);
        if (r == None)
            return std::nullopt;
    }
    cur = std::uint32_t(Tree.Row(r).bytePos);
    const int bit = PosBit(rowPos(Tree, r)).value_or(0);
    while (Tree.Row(r).childCount > 0)
        r = Tree.NextRow(r);

    OffsetSelection selection;
    selection.row = r;
    selection.shownRow = r;
    std::uint32_t span = rowSpan(Tree, r, bit);
    std::uint16_t flags = 0;
    if (cur + span <= Offset) {
        if (past) {
            flags = TailFlag;
            cur = Offset;
            span = 1;
        } else {
            flags = GapFlag;
            cur += span;
            span = last - cur;
            if (span == 0)
                span = 1;
        }
        selection.row = None;
    }
    selection.command = {cur, false, flags, span};
    return selection;
}

std::optional<QString> HexToText(const QByteArray &Hex)
{
    const std::optional<QByteArray> bytes = hexBytes(Hex);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QString> HexToAscii(const QByteArray &Hex)
{
    const std::optional<QByteArray> bytes = hexBytes(Hex);
    if (!bytes)
        return std::nullopt;
    QString text;
    text.reserve(bytes->size());
    for (const char c : *bytes) {
        const auto b = std::uint8_t(c);
        text.append(b < 32 ? QChar(127) : QChar(b));
    }
    return text;
}

QString DescriptionText(const QByteArray &Dr)
{
    return QString::fromUtf8(Dr).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

} // namespace results
