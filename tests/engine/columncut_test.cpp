// The column cutter's rule over a table of settings and lines.
#include "engine/columncut.h"

#include <gtest/gtest.h>

namespace {

TIniColSettings byColumns(int begin, int end)
{
    TIniColSettings cut;
    cut.BegAct = cut.EndAct = true;
    cut.BegCol = begin;
    cut.EndCol = end;
    return cut;
}

TIniColSettings byTexts(const char *begin, bool beginEot, const char *end, bool endEot)
{
    TIniColSettings cut;
    cut.BegAct = cut.EndAct = false;
    cut.BegTxt = QString::fromUtf8(begin);
    cut.EndTxt = QString::fromUtf8(end);
    cut.BegEot = beginEot;
    cut.EndEot = endEot;
    return cut;
}

} // namespace

TEST(ColumnCut, CutsTheRangeOrLeavesTheLineWhole)
{
    const struct
    {
        TIniColSettings cut;
        const char *line, *shown;
    } cases[] = {
        {byColumns(5, 10), "0123456789ABCDEF", "0123ABCDEF"},
        {byColumns(1, 3), "0123456789", "3456789"},
        {byColumns(4, 3), "0123456789", "0123456789"},
        {byColumns(5, 1000), "01234567890123456789", "0123"},
        {byColumns(0, 0), "0123456789", "0123456789"},
        {byColumns(30, 40), "short", "short"},
        {byTexts("time=", true, ";", true), "id=7 time=12:00:01; ok", "id=7 time= ok"},
        // Without "end of text" the begin text's first character stays and the end text's first
        // character is hidden.
        {byTexts("time=", false, ";", false), "id=7 time=12:00:01; ok", "id=7 t ok"},
        // A text that does not occur leaves the line whole, as does an empty text.
        {byTexts("nowhere", true, ";", true), "id=7 time=12:00:01; ok", "id=7 time=12:00:01; ok"},
        {byTexts("time=", true, "nowhere", true), "id=7 time=12:00:01; ok", "id=7 time=12:00:01; ok"},
        {byTexts("", true, ";", true), "a;b", "a;b"},
        // The end text is looked for after the head only: the ";" in front is not it.
        {byTexts("x", true, ";", true), "a;bx12;z", "a;bxz"},
        // A begin text found at column 1.
        {byTexts("[", true, "]", true), "[abc] rest", "[ rest"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CutColumns(c.cut, QByteArray(c.line)), QByteArray(c.shown)) << c.line;
}

// A line that nothing cuts is handed on as it is, without a copy of its bytes.
TEST(ColumnCut, UncutLineSharesItsBytes)
{
    const QByteArray line("0123456789");
    EXPECT_EQ(CutColumns(byColumns(4, 3), line).constData(), line.constData());
}

// A cut through a UTF-8 sequence leaves bytes that decode to a replacement character.
TEST(ColumnCut, CutInsideAUtf8CharacterStaysReadable)
{
    const QByteArray shown = CutColumns(byColumns(3, 3), QByteArray("ab\xc3\xa9z"));
    EXPECT_EQ(shown, QByteArray("ab\xa9z"));
    EXPECT_EQ(QString::fromUtf8(shown), QStringLiteral("ab\uFFFDz"));
}
