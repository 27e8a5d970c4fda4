#include "plugins/resultoutput.h"

#include <gtest/gtest.h>

using namespace results;

TEST(ResultOutput, WrapperAroundTwoOrMoreResults)
{
    EXPECT_EQ(WrapResults({"<a/>"}), "<a/>\r\n");
    EXPECT_EQ(WrapResults({"<a/>", "<b/>", "<c/>"}),
              "<Multi_Decoder_Result>\r\n<a/>\r\n<b/>\r\n<c/>\r\n\r\n</Multi_Decoder_Result>");
    // Declarations and byte-order marks would make the wrapped text unreadable.
    EXPECT_EQ(WrapResults({"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a/>", "<?xml-stylesheet href=\"x\"?><b/>"}),
              "<Multi_Decoder_Result>\r\n\n<a/>\r\n<?xml-stylesheet href=\"x\"?><b/>\r\n\r\n</Multi_Decoder_Result>");
    // Inside the wrapper, which declares nothing, a result declared 8-bit is read as UTF-8.
    EXPECT_EQ(WrapResults({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>", "<b/>"}),
              "<Multi_Decoder_Result>\r\n<a>caf\xC3\xA9</a>\r\n<b/>\r\n\r\n</Multi_Decoder_Result>");
    EXPECT_EQ(JoinResults({"<a/>", "<b/>"}), "<a/>\r\n<b/>\r\n");
}

TEST(ResultOutput, FileTextHasCrLfLineEnds)
{
    EXPECT_EQ(ResultFileText("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(ResultFileText("a\r\n"), "a\r\n");
    EXPECT_EQ(ResultFileText(""), "");
}

TEST(ResultOutput, ViewerArgumentsTable)
{
    struct Case { const char *templ; const char *placeholder; const char *path; QStringList arguments; };
    const Case cases[] = {
        {"-o <!file!>", EachFilePlaceholder, "/t/1.tmp", {"-o", "/t/1.tmp"}},
        {"--in=<!FILE!> -v", EachFilePlaceholder, "/t/a b.tmp", {"--in=/t/a b.tmp", "-v"}},
        // The default template holds the other placeholder: the path alone.
        {"<file>", EachFilePlaceholder, "/t/1.tmp", {"/t/1.tmp"}},
        {"-f <file>", AllFilePlaceholder, "/t/x\" -rm \"y.tmp", {"-f", "/t/x\" -rm \"y.tmp"}},
        {"\"two words\" <File> <file>", AllFilePlaceholder, "/p<file>", {"two words", "/p<file>", "/p<file>"}},
        {"-v", AllFilePlaceholder, "/t/1.tmp", {"/t/1.tmp"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ViewerArguments(c.templ, c.placeholder, c.path), c.arguments) << c.templ;
}
