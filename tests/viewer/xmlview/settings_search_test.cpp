#include "viewer/xmlview/treesearch.h"
#include "viewer/xmlview/xmlviewsettings.h"

#include "xmlfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

TEST(XmlViewIni, MissingFileGivesTheDefaultsAndAnyNonZeroNumberIsTrue)
{
    XmlFiles files;
    XmlViewSettings settings;
    settings.SmallFont = true;
    LoadXmlViewIni(files.folder() + "/none.ini", settings);
    EXPECT_TRUE(settings.No && settings.Pos && settings.Len && settings.Description && settings.Images && settings.Root);
    EXPECT_TRUE(settings.IniTree);
    EXPECT_EQ(settings.IniThreshold, 500);
    EXPECT_FALSE(settings.SmallFont);

    const QString path = files.write("xmlview.ini", "[dr_general]\nno=0\nsmallfont=7\nIniThreshold=50\nImages=x\n"
                                                     "[DR_Filter]\nFilterFile=\"/a b/f.ini\"\n[DR_Docking]\nIniDisp=0\n");
    LoadXmlViewIni(path, settings);
    EXPECT_FALSE(settings.No);
    EXPECT_TRUE(settings.SmallFont);
    EXPECT_EQ(settings.IniThreshold, 50);
    EXPECT_TRUE(settings.Images);
    EXPECT_EQ(settings.FilterFile, "/a b/f.ini");
    EXPECT_FALSE(settings.IniDisp);
}

TEST(XmlViewIni, SavingWritesEveryKeyAsOneOrZeroAndReadsBack)
{
    XmlFiles files;
    const QString path = files.write("xmlview.ini", "; kept\n[DR_Docking]\nIniDisp=0\n");
    XmlViewSettings settings;
    LoadXmlViewIni(path, settings);
    settings.IniDisp = true; // the set-up forces the docking keys on
    settings.Pos = false;
    settings.FilterFile = "/tmp/f.ini";
    ASSERT_TRUE(SaveXmlViewIni(path, settings));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("; kept\n[DR_Docking]\nIniDisp=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[DR_General]\nNo=1\nDescription=1\nValue=1\nLen=1\nPos=0\nSmallFont=0\nRoot=1\n"
                              "Images=1\nIniTree=1\nIniThreshold=500\n"));
    XmlViewSettings back;
    LoadXmlViewIni(path, back);
    EXPECT_FALSE(back.Pos);
    EXPECT_EQ(back.FilterFile, "/tmp/f.ini");

    EXPECT_FALSE(SaveXmlViewIni(files.folder() + "/no/such/folder/xmlview.ini", settings));
}

class TreeSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree.load(files.write("s.xml", R"(<r><m1><v>xabcx</v><w>no</w></m1><m2><abc>1</abc></m2><m3><v>ABC</v></m3></r>)"),
                              BuildOptions{false, false, true, 500}));
    }
    TreeRow find(const QString &text, const TreeRow &from = {}, bool forward = true, bool caseSensitive = false)
    {
        return SearchXmlTree(tree, hidden, from, {text, forward, caseSensitive});
    }
    QString captionOf(const TreeRow &row) { return row.isNull() ? QStringLiteral("not found") : tree.caption(row); }

    XmlFiles files;
    ResultTree tree;
    std::vector<bool> hidden;
};

TEST_F(TreeSearchTest, FindsValuesThenNamesStepByStepWithoutWrapping)
{
    const TreeRow first = find("ABC");
    EXPECT_EQ(captionOf(first), "v");
    EXPECT_EQ(tree.messageNo(first), 1);
    const TreeRow second = find("ABC", first);
    EXPECT_EQ(captionOf(second), "abc"); // by its name
    const TreeRow third = find("ABC", second);
    EXPECT_EQ(tree.messageNo(third), 3);
    EXPECT_TRUE(find("ABC", third).isNull());

    EXPECT_EQ(tree.messageNo(find("abc", {}, true, true)), 1);
    EXPECT_EQ(tree.messageNo(find("ABC", {}, true, true)), 3);
    EXPECT_EQ(tree.messageNo(find("ABC", {}, false)), 3); // backward from the last row
    EXPECT_TRUE(find("").isNull());
    EXPECT_TRUE(find("", first).isNull());
}

TEST_F(TreeSearchTest, StepsOverMessagesAFilterHides)
{
    hidden = {false, true, false};
    const TreeRow first = find("abc");
    EXPECT_EQ(tree.messageNo(find("abc", first)), 3);
    EXPECT_EQ(tree.messageNo(find("abc", tree.message(2), false)), 1);
    hidden = {true, false, false};
    EXPECT_EQ(tree.messageNo(find("abc", tree.message(0))), 2);
    hidden = {true, true, true};
    EXPECT_TRUE(find("abc").isNull());
    EXPECT_TRUE(find("abc", {}, false).isNull());
}

} // namespace
} // namespace xmlview
