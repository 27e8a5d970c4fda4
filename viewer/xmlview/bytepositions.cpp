#include "bytepositions.h"

#include <algorithm>

namespace xmlview {
namespace {

std::optional<std::string_view> attributeOf(const ResultTree &tree, const TreeRow &row, std::string_view name)
{
    if (row.isNull() || row.isAttribute() || !tree.document().isElement(row.node))
        return std::nullopt;
    return tree.document().attribute(row.node, name);
}

std::int64_t numberOf(const ResultTree &tree, const TreeRow &row, std::string_view name)
{
    return digitsNumber(attributeOf(tree, row, name).value_or("")).value_or(0);
}

bool hasChildren(const ResultTree &tree, const TreeRow &row)
{
    return tree.mayHaveChildren(row);
}

} // namespace

std::int64_t FieldPosition::prefixLength() const
{
    return hasLenPos && hasPos ? std::max<std::int64_t>(lenPos - byte, 0) : 0;
}

std::int64_t FieldPosition::middleLength() const
{
    return std::max<std::int64_t>(datPos - lenPos, 0);
}

std::int64_t FieldPosition::byteLength() const
{
    std::int64_t length = 0;
    if (hasLenPos) {
        length = (lenPos - (hasPos ? byte : 0)) + (datPos - lenPos) + datLen;
    } else {
        // Every byte the bits touch, also when a whole number of bytes starts inside one.
        const std::int64_t bits = datLen + (hasPos ? bit : 0);
        length = bits / 8 + (bits % 8 > 0 ? 1 : 0);
    }
    return std::max<std::int64_t>(length, 1);
}

FieldPosition fieldPositionOf(const ResultTree &tree, const TreeRow &row)
{
    FieldPosition field;
    const std::string_view pos = attributeOf(tree, row, "pos").value_or("");
    const std::size_t dot = pos.find('.');
    if (!pos.empty() && dot != std::string_view::npos) {
        if (const std::optional<std::int64_t> byte = digitsNumber(pos.substr(0, dot))) {
            field.hasPos = true;
            field.byte = *byte;
            if (dot + 1 < pos.size()) {
                const char bit = pos[dot + 1];
                if (bit >= '0' && bit <= '9')
                    field.bit = bit - '0';
                else
                    field.badBit = true;
            }
        }
    }
    field.hasLenPos = attributeOf(tree, row, "lenpos").has_value();
    field.lenPos = numberOf(tree, row, "lenpos");
    field.datPos = numberOf(tree, row, "datpos");
    field.datLen = numberOf(tree, row, "datlen");
    return field;
}

std::int64_t rowBytePos(const ResultTree &tree, const TreeRow &row)
{
    const std::string_view pos = attributeOf(tree, row, "pos").value_or("");
    const std::size_t dot = pos.find('.');
    if (dot == std::string_view::npos)
        return -1;
    return digitsNumber(pos.substr(0, dot)).value_or(-1);
}

std::optional<InputRange> nodeByteRange(const ResultTree &tree, const TreeRow &row)
{
    const FieldPosition field = fieldPositionOf(tree, row);
    if (field.badBit)
        return std::nullopt;
    InputRange range;
    range.start = field.hasPos ? field.byte : 0;
    range.length = field.byteLength();
    range.middle = field.middleLength();
    range.prefix = field.prefixLength();
    range.flags = hasChildren(tree, row) ? MarkHasChildren : 0;
    return range;
}

std::optional<OffsetSelection> nodeAtOffset(const ResultTree &tree, int messageNo, std::int64_t offset)
{
    if (!tree.isLoaded() || messageNo < 1 || messageNo > tree.messageCount() || offset < 0)
        return std::nullopt;
    const TreeRow message = tree.message(messageNo - 1);
    const auto inMessage = [&](const TreeRow &row) { return !row.isNull() && tree.messageOf(row) == message; };
    const auto posOf = [&](const TreeRow &row) { return attributeOf(tree, row, "pos").value_or(""); };

    TreeRow at = message;
    while (inMessage(at) && posOf(at) != "0.0")
        at = tree.nextInOrder(at);
    if (!inMessage(at))
        return std::nullopt;

    // Forward over the fields that carry a byte until one starts at or after the offset.
    std::int64_t b = rowBytePos(tree, at);
    std::int64_t c = 0;
    bool beyond = false;
    while (b < offset) {
        TreeRow next = tree.nextInOrder(at);
        if (!inMessage(next)) {
            beyond = true;
            break;
        }
        while (inMessage(next) && rowBytePos(tree, next) == -1)
            next = tree.nextInOrder(next);
        if (next.isNull())
            return std::nullopt;
        if (!inMessage(next)) {
            beyond = true;
            break;
        }
        at = next;
        b = c = rowBytePos(tree, at);
    }
    if (!beyond && b > offset) {
        at = tree.previousInOrder(at);
        while (!at.isNull() && posOf(at).empty())
            at = tree.previousInOrder(at);
    }
    if (at.isNull())
        return std::nullopt;

    // The start, bit and prefix stay those of the row the walk found, also when a branch hands
    // the selection down to its first leaf.
    const FieldPosition found = fieldPositionOf(tree, at);
    const std::int64_t d = rowBytePos(tree, at);
    std::int64_t prefix = found.prefixLength();
    std::uint16_t flags = 0;
    TreeRow selected = at;
    if (hasChildren(tree, at)) {
        if (!found.hasLenPos) {
            while (tree.childCount(selected) > 0)
                selected = tree.child(selected, 0);
        } else {
            flags = MarkHasChildren;
        }
    }
    FieldPosition shown = fieldPositionOf(tree, selected);
    if (shown.hasLenPos && prefix == 0 && flags == 0)
        prefix = 1;
    shown.bit = found.bit;
    shown.hasPos = shown.hasPos || found.hasPos;
    const std::int64_t g = shown.byteLength();

    OffsetSelection selection{selected, {d, g, shown.middleLength(), prefix, flags}};
    if (offset >= d + g) {
        selection.row = {};
        if (beyond)
            selection.range = {offset, 1, 0, 0, MarkBeyondLast};
        else
            selection.range = {d + g, std::max<std::int64_t>(c - (d + g), 1), 0, 0, MarkInGap};
    }
    return selection;
}

TreeRow fieldAtBit(const ResultTree &tree, const TreeRow &row, int bit, std::int64_t byte)
{
    const FieldPosition field = fieldPositionOf(tree, row);
    if (!field.hasPos)
        return {};
    const std::int64_t a = field.byte;
    const int b = field.bit;
    const std::int64_t bits = field.bitCount();
    std::int64_t endByte = a + bits / 8;
    std::int64_t endBit = b + bits % 8;
    if (endBit > 7) {
        ++endByte;
        endBit -= 8;
    }
    bool next = false;
    bool previous = false;
    if (a == byte && endByte == byte) {
        next = endBit < bit;
        previous = !next && b >= bit;
    } else {
        next = endBit < bit && endByte == byte;
        previous = !next && b >= bit && a == byte;
    }
    if (next)
        return tree.nextInOrder(row);
    if (previous)
        return tree.previousInOrder(row);
    return {};
}

} // namespace xmlview
