#include "listfields.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace listfields {

std::optional<QString> fieldText(const platform::XmlNode &Parent, const char *Name)
{
    const platform::XmlNode element = Parent.firstChildElement(Name);
    const platform::XmlNode content = element.firstChild();
    if (!content)
        return std::nullopt;
    return content.value();
}

std::optional<std::int32_t> parseInt(const QString &Text)
{
    bool ok = false;
    const int value = Text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return std::int32_t(value);
}

void readString(const platform::XmlNode &Parent, const char *Name, QString &Field)
{
    if (const auto text = fieldText(Parent, Name))
        Field = *text;
}

void readInt(const platform::XmlNode &Parent, const char *Name, std::int32_t &Field)
{
    if (const auto text = fieldText(Parent, Name))
        if (const auto value = parseInt(*text))
            Field = *value;
}

bool boolFromInt(std::int32_t Value)
{
    return (Value & 0xFF) != 0;
}

void readBool(const platform::XmlNode &Parent, const char *Name, bool &Field)
{
    if (const auto text = fieldText(Parent, Name))
        if (const auto value = parseInt(*text))
            Field = boolFromInt(*value);
}

void writeString(platform::XmlNode &Parent, const char *Name, const QString &Value)
{
    Parent.appendTextElement(Name, Value);
}

void writeInt(platform::XmlNode &Parent, const char *Name, std::int32_t Value)
{
    Parent.appendTextElement(Name, QString::number(Value));
}

void writeBool(platform::XmlNode &Parent, const char *Name, bool Value)
{
    Parent.appendTextElement(Name, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool fileExists(const QString &Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

bool nothingThere(const QString &Path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(Path).constData(), &info) != 0 && errno == ENOENT;
}

std::optional<ParsedFile> parseListFile(const QString &FileName, const char *RootName, QString *Error)
{
    auto document = platform::XmlDocument::parseFile(FileName, Error);
    if (!document)
        return std::nullopt;
    const platform::XmlNode root = document->documentElement();
    if (!root.hasName(RootName)) {
        if (Error)
            *Error = QStringLiteral("the document is not a <%1> list").arg(QLatin1String(RootName));
        return std::nullopt;
    }
    return ParsedFile{std::move(*document), root};
}

bool saveGuarded(const platform::XmlDocument &Document, const QString &FileName, const char *RootName,
                 QString *Error)
{
    // An empty file holds nothing to keep: a configuration's file is made empty when its number
    // is taken.
    const platform::OwnFileRead present = platform::readOwnFile(FileName);
    const bool empty = present.status == platform::OwnFileRead::Status::Read && present.content.isEmpty();
    if (!nothingThere(FileName) && !empty && !parseListFile(FileName, RootName)) {
        if (Error)
            *Error = QStringLiteral("the file in place could not be read and is kept as it is");
        return false;
    }
    return Document.saveFile(FileName, Error);
}

} // namespace listfields
