#include "plugins/resultbytes.h"

#include "routines/textroutines.h"

#include <algorithm>
#include <cctype>

namespace results {

namespace {

std::optional<QByteArray> hexBytes(QByteArrayView Hex)
{
    const QByteArrayView pairs = Hex.first(Hex.size() & ~qsizetype(1));
    if (!std::all_of(pairs.begin(), pairs.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return QByteArray::fromHex(pairs.toByteArray());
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

std::optional<QString> HexToText(QByteArrayView Hex)
{
    const std::optional<QByteArray> bytes = hexBytes(Hex);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QString> HexToAscii(QByteArrayView Hex)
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

std::optional<QString> ValueBoxText(QByteArrayView Value, std::int32_t Mode, qsizetype Limit)
{
    if (Mode != 1 && Mode != 2)
        return ShownText(Value, Limit, true);
    const bool cut = Value.size() > 2 * Limit;
    std::optional<QString> text;
    if (Mode == 2) {
        text = HexToAscii(cut ? Value.first(2 * Limit) : Value);
    } else if (!cut) {
        text = HexToText(Value);
    } else if (const std::optional<QByteArray> bytes = hexBytes(Value.first(std::min(Value.size(), 2 * Limit + 6)))) {
        // A few bytes more show whether the cut splits a character.
        text = QString::fromUtf8(Utf8Prefix(*bytes, Limit));
    }
    if (text && cut)
        *text += CutNote(Value.size(), true);
    return text;
}

QString DescriptionText(QByteArrayView Dr, qsizetype Limit)
{
    const bool cut = Dr.size() > Limit;
    QString text = QString::fromUtf8(Utf8Prefix(Dr, Limit)).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return cut ? text + CutNote(Dr.size(), true) : text;
}

} // namespace results
