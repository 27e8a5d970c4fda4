// The XML document owner: what the positional readers see of a parsed file, and writing.
#include "platform/xmldocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

QStringList childKinds(const XmlNode &parent)
{
    QStringList kinds;
    for (XmlNode child = parent.firstChild(); child; child = child.nextSibling())
        kinds << (child.isElement() ? child.name() : QStringLiteral("#") + child.value());
    return kinds;
}

TEST(XmlDocument, LayoutWhitespaceIsDroppedCommentsAndContentStay)
{
    const auto doc = XmlDocument::parseBytes("<?xml version=\"1.0\"?>\n<root>\n  <a> </a>\n  <!--note-->\n"
                                             "  <b>x <i/> y</b>\n  <c>\n  </c>\n</root>\n");
    ASSERT_TRUE(doc);
    const XmlNode root = doc->documentElement();
    EXPECT_EQ(root.name(), QStringLiteral("root"));
    EXPECT_EQ(childKinds(root), QStringList({"a", "#note", "b", "c"}));
    EXPECT_EQ(childKinds(root.firstChildElement("a")), QStringList({"# "})); // an element's whole content
    EXPECT_EQ(childKinds(root.firstChildElement("b")), QStringList({"#x ", "i", "# y"}));
    EXPECT_EQ(childKinds(root.firstChildElement("c")), QStringList({"#\n  "}));
    EXPECT_EQ(root.firstChildElement("b").nextSiblingElement().name(), QStringLiteral("c"));
    EXPECT_TRUE(root.firstChildElement("missing").isNull());
    EXPECT_TRUE(root.firstChildElement("missing").firstChild().isNull());
}

TEST(XmlDocument, BrokenInputGivesNothingWithAReason)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("<a>"), QByteArray("<a></b>"), QByteArray("text")}) {
        QString error;
        EXPECT_FALSE(XmlDocument::parseBytes(bytes, &error)) << bytes.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(XmlDocument::parseFile(QStringLiteral("/nonexistent/file.xml"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(XmlDocument, ExternalEntitiesAreNotFetched)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SECRET");
    file.close();
    const QByteArray bytes = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.toUtf8() + "\">]><r><v>&e;</v></r>";
    const auto doc = XmlDocument::parseBytes(bytes);
    ASSERT_TRUE(doc);
    const XmlNode v = doc->documentElement().firstChildElement("v");
    ASSERT_FALSE(v.isNull());
    QString seen;
    for (XmlNode child = v.firstChild(); child; child = child.nextSibling())
        seen += child.value();
    EXPECT_FALSE(seen.contains(QStringLiteral("SECRET")));
}

TEST(XmlDocument, TextElementsRoundTripThroughAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xml"));
    const QString texts[] = {QStringLiteral("plain"), QStringLiteral("<&>\"'"), QStringLiteral("two\r\nlines\r"),
                             QStringLiteral("  "), QStringLiteral("\tÄ€😀")};
    XmlDocument doc;
    XmlNode root = doc.createRoot("list");
    for (const QString &text : texts)
        root.appendTextElement("v", text);
    root.appendTextElement("empty", QString());
    root.appendTextElement("control", QStringLiteral("a\x01" "b"));
    QString error;
    ASSERT_TRUE(doc.saveFile(path, &error)) << error.toStdString();

    const auto back = XmlDocument::parseFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    XmlNode v = back->documentElement().firstChildElement("v");
    for (const QString &text : texts) {
        ASSERT_FALSE(v.isNull());
        EXPECT_EQ(v.firstChild().value(), text);
        v = v.nextSiblingElement("v");
    }
    EXPECT_TRUE(back->documentElement().firstChildElement("empty").firstChild().isNull());
    // A character XML cannot hold is left out rather than making the file unreadable.
    EXPECT_EQ(back->documentElement().firstChildElement("control").firstChild().value(), QStringLiteral("ab"));
}

TEST(XmlDocument, FailedSaveLeavesNoFileAndSaysWhy)
{
    QTemporaryDir dir;
    XmlDocument doc;
    doc.createRoot("r");
    QString error;
    EXPECT_FALSE(doc.saveFile(dir.filePath(QStringLiteral("missing/out.xml")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
