#pragma once
// Small XML files for the view's tests, written into a temporary folder.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xmlview::testing {

class XmlFiles
{
public:
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The same document laid out as a pretty printer writes it: a line and indentation between tags.
inline QByteArray prettyPrinted(QByteArray compact)
{
    return compact.replace("><", ">\n    <").prepend("  ").append("\n");
}

// One message holding a chain of fields Levels deep, its statistics after it; a hundred
// thousand levels make a file of about 2.8 MB.
inline QByteArray deeplyNested(int levels)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Decoder_Result><Msg pos=\"0.0\" datlen=\"8\">";
    for (int i = 0; i < levels; ++i)
        xml += "<Field pos=\"0.0\" datlen=\"8\">";
    xml += "<Leaf pos=\"0.0\" datlen=\"8\">deepest</Leaf>";
    for (int i = 0; i < levels; ++i)
        xml += "</Field>";
    xml += "</Msg><JQT_INFORMATION><_STATISTICS><INPUT_DATA_LENGTH>1</INPUT_DATA_LENGTH></_STATISTICS>"
           "</JQT_INFORMATION></Decoder_Result>\n";
    return xml;
}

} // namespace xmlview::testing
