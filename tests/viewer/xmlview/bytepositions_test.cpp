#include "viewer/xmlview/bytepositions.h"

#include "xmlfixture.h"

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

// A decoder result: fields in byte order with a bit field, a group, a length-prefixed field, a
// gap before the last field, a second message, and a message without a field at "0.0".
const QByteArray walkResult = R"(<Result>
<Msg pos="0.0" datlen="104">
  <A pos="0.0" datlen="8">01</A>
  <B pos="1.0" datlen="16">0203</B>
  <C pos="3.4" datlen="4">4</C>
  <Grp pos="4.0" datlen="16"><D pos="4.0" datlen="8">05</D><E pos="5.0" datlen="8">06</E></Grp>
  <L pos="7.0" lenpos="7" datpos="8" datlen="2">0A0B</L>
  <F pos="12.0" datlen="8">0C</F>
</Msg>
<Msg pos="0.0" datlen="8"><G pos="0.0" datlen="8">FF</G></Msg>
<Msg pos="1.0" datlen="8"><H pos="1.0" datlen="8">EE</H></Msg>
</Result>)";

class BytePositions : public ::testing::Test
{
protected:
    ResultTree &load(const QByteArray &xml)
    {
        BuildOptions options;
        options.decoderResultMode = true;
        EXPECT_TRUE(tree.load(files.write(QStringLiteral("result.xml"), xml), options));
        return tree;
    }
    TreeRow named(const QString &name)
    {
        for (TreeRow row = tree.message(0); !row.isNull(); row = tree.nextInOrder(row))
            if (tree.caption(row) == name)
                return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }

    XmlFiles files;
    ResultTree tree;
};

struct RangeCase
{
    const char *attributes;
    std::optional<InputRange> range;
};

TEST_F(BytePositions, FieldAttributesGiveTheMarkedRange)
{
    const RangeCase cases[] = {
        {R"(pos="3.5" datlen="4")", InputRange{3, 2, 0, 0, 0}},
        {R"(pos="3.4" datlen="4")", InputRange{3, 1, 0, 0, 0}},
        // Whole bytes that start inside a byte touch one byte more.
        {R"(pos="3.4" datlen="8")", InputRange{3, 2, 0, 0, 0}},
        {R"(pos="3.0" datlen="8")", InputRange{3, 1, 0, 0, 0}},
        {R"(pos="3.7" datlen="2")", InputRange{3, 2, 0, 0, 0}},
        {R"(pos="3.1" datlen="15")", InputRange{3, 2, 0, 0, 0}},
        {R"(pos="3.1" datlen="16")", InputRange{3, 3, 0, 0, 0}},
        {R"(pos="3.0" datlen="0")", InputRange{3, 1, 0, 0, 0}},
        {R"(pos="3" datlen="8")", InputRange{0, 1, 0, 0, 0}},
        {R"(pos="left" datlen="8")", InputRange{0, 1, 0, 0, 0}},
        {R"(pos="2.0" lenpos="3" datpos="4" datlen="6")", InputRange{2, 8, 1, 1, 0}},
        // Far beyond 16 and 12 bits: offsets, lengths and prefixes stay whole.
        {R"(pos="5000000000.0" datlen="16")", InputRange{5000000000, 2, 0, 0, 0}},
        {R"(pos="0.0" lenpos="5000" datpos="5002" datlen="100000")", InputRange{0, 105002, 2, 5000, 0}},
        {R"(pos="3.x" datlen="4")", std::nullopt},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.attributes);
        load("<R><M pos=\"0.0\"><F " + QByteArray(c.attributes) + "/></M></R>");
        const std::optional<InputRange> range = nodeByteRange(tree, named(QStringLiteral("F")));
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range)
            EXPECT_EQ(*range, *c.range);
    }
}

TEST_F(BytePositions, RowsWithChildrenAreMarkedWithTheirFlag)
{
    load(walkResult);
    EXPECT_EQ(nodeByteRange(tree, tree.message(0))->flags, MarkHasChildren);
    EXPECT_EQ(nodeByteRange(tree, tree.message(0))->length, 13);
    EXPECT_EQ(nodeByteRange(tree, named(QStringLiteral("Grp")))->flags, MarkHasChildren);
    EXPECT_EQ(nodeByteRange(tree, named(QStringLiteral("D")))->flags, 0);
}

struct OffsetCase
{
    std::int64_t offset;
    const char *row; // empty: no row selected
    InputRange range;
};

TEST_F(BytePositions, AChosenByteSelectsTheFieldThatHoldsIt)
{
    load(walkResult);
    const OffsetCase cases[] = {
        {0, "A", {0, 1, 0, 0, 0}},          // the message hands over to its first leaf
        {1, "B", {1, 2, 0, 0, 0}},
        {2, "B", {1, 2, 0, 0, 0}},          // inside a field of two bytes
        {3, "C", {3, 1, 0, 0, 0}},          // a bit field
        {4, "D", {4, 1, 0, 0, 0}},          // the group's first leaf
        {5, "E", {5, 1, 0, 0, 0}},
        {6, "", {6, 1, 0, 0, MarkInGap}},   // up to the next field at 7
        {8, "L", {7, 3, 1, 1, 0}},          // a length-prefixed field: a structured mark
        {10, "", {10, 2, 0, 0, MarkInGap}}, // the gap before the field at 12
        {12, "F", {12, 1, 0, 0, 0}},
        {20, "", {20, 1, 0, 0, MarkBeyondLast}},
    };
    for (const OffsetCase &c : cases) {
        SCOPED_TRACE(c.offset);
        const std::optional<OffsetSelection> selection = nodeAtOffset(tree, 1, c.offset);
        ASSERT_TRUE(selection.has_value());
        EXPECT_EQ(selection->row.isNull() ? QString() : tree.caption(selection->row), QLatin1String(c.row));
        EXPECT_EQ(selection->range, c.range);
    }
}

TEST_F(BytePositions, TheWalkStaysInsideTheCurrentMessage)
{
    load(walkResult);
    // The second message ends after one byte: byte 5 lies beyond it, not in the third message.
    const std::optional<OffsetSelection> second = nodeAtOffset(tree, 2, 5);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->row.isNull());
    EXPECT_EQ(second->range, (InputRange{5, 1, 0, 0, MarkBeyondLast}));
    // Without a field at "0.0" there is nothing to start from.
    EXPECT_FALSE(nodeAtOffset(tree, 3, 1).has_value());
    EXPECT_FALSE(nodeAtOffset(tree, 4, 0).has_value());
    EXPECT_FALSE(nodeAtOffset(tree, 1, -1).has_value());
}

struct BitCase
{
    const char *field;
    int bit;
    std::int64_t byte;
    const char *to; // empty: stays
};

TEST_F(BytePositions, APickedBitStepsToTheNeighbouringField)
{
    load(R"(<R><Msg pos="0.0"><P pos="2.0" datlen="8"/><F pos="3.2" datlen="4"/><X pos="3.6" datlen="4"/>
            <Q pos="5.0" datlen="8"/><N datlen="8"/></Msg></R>)");
    const BitCase cases[] = {
        {"F", 7, 3, "X"}, // after the field's end bit
        {"F", 6, 3, ""},  // at its end
        {"F", 4, 3, ""},  // inside
        {"F", 2, 3, "P"}, // at or before its first bit
        {"F", 3, 4, ""},  // another byte
        // A field across the byte border: bits 6 and 7 of byte 3, 0 and 1 of byte 4.
        {"X", 3, 4, "Q"},
        {"X", 1, 4, ""},
        {"X", 6, 3, "F"},
        {"X", 7, 3, ""},
        {"N", 0, 0, ""},  // no "pos"
    };
    for (const BitCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " bit " + std::to_string(c.bit) + " byte " + std::to_string(c.byte));
        const TreeRow to = fieldAtBit(tree, named(QLatin1String(c.field)), c.bit, c.byte);
        EXPECT_EQ(to.isNull() ? QString() : tree.caption(to), QLatin1String(c.to));
    }
}

TEST_F(BytePositions, BitRangesOfPlainAndLengthPrefixedFields)
{
    load(R"(<R><Msg pos="0.0"><F pos="3.5" datlen="12"/><L pos="4.0" lenpos="4" datpos="5" datlen="3"/></Msg></R>)");
    const FieldPosition plain = fieldPositionOf(tree, named(QStringLiteral("F")));
    EXPECT_EQ(plain.bit, 5);
    EXPECT_EQ(plain.bitCount(), 12);
    EXPECT_EQ(fieldPositionOf(tree, named(QStringLiteral("L"))).bitCount(), 24);
}

} // namespace
} // namespace xmlview
