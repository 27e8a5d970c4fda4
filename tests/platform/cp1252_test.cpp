#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

TEST(Cp1252, EveryByteSurvivesTextAndBack)
{
    const QByteArray bytes = allBytes();
    const QString text = platform::cp1252ToString(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(platform::stringToCp1252(text), bytes);
}

TEST(Cp1252, CharactersOfTheTable)
{
    const struct
    {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x41, u'A'},   {0x00, 0x0000}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (const auto &c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(platform::cp1252ToString(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(platform::stringToCp1252(QString(QChar(c.character))), byte) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheTableBecomeQuestionMarks)
{
    EXPECT_EQ(platform::stringToCp1252(u"a\u0100\u65E5\u20ACb"), QByteArray("a??\x80" "b"));
}

TEST(Cp1252, Utf8FormEqualsTheTextsUtf8)
{
    // ASCII runs of every length around the eight-byte steps, before and after each high byte.
    const QByteArray bytes = allBytes();
    QByteArray mixed;
    for (int b = 0x80; b < 256; ++b)
        mixed += QByteArray((b * 7) % 19, 'x') + char(b);
    for (const QByteArray &input : {QByteArray(), QByteArray("plain ascii line of some length"), bytes, mixed,
                                    bytes.right(128) + QByteArray(17, 'y')}) {
        EXPECT_EQ(platform::cp1252ToUtf8(input), platform::cp1252ToString(input).toUtf8());
    }
}

} // namespace
