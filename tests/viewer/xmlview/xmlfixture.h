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

} // namespace xmlview::testing
