#pragma once
// Fields of the configuration files: each value is the one text node of an element. The readers
// are tolerant the same way for every file: a missing or empty element, or a number that does
// not parse, leaves the field as it was. Also the guarded write that never replaces a file the
// program could not read.
#include "platform/xmldocument.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace listfields {

// The value of field Name of Parent: the text of the first child node of Parent's first child
// element of that name; nothing when there is no such element or it has no child.
std::optional<QString> fieldText(const platform::XmlNode &Parent, const char *Name);
// Decimal integer text (surrounding blanks and a sign allowed) in the 32-bit range.
std::optional<std::int32_t> parseInt(const QString &Text);

void readString(const platform::XmlNode &Parent, const char *Name, QString &Field);
void readInt(const platform::XmlNode &Parent, const char *Name, std::int32_t &Field);
// A Boolean is stored as an integer; its low byte decides (not 0: true), so "256" is false.
void readBool(const platform::XmlNode &Parent, const char *Name, bool &Field);
// The Boolean rule applied to an integer value.
bool boolFromInt(std::int32_t Value);

void writeString(platform::XmlNode &Parent, const char *Name, const QString &Value);
void writeInt(platform::XmlNode &Parent, const char *Name, std::int32_t Value);
void writeBool(platform::XmlNode &Parent, const char *Name, bool Value);

// The regular file at Path exists (a folder of that name does not count).
bool fileExists(const QString &Path);

// No file, folder, link or anything else has that name.
bool nothingThere(const QString &Path);

// Writes Document over FileName through a temporary file and a rename. An existing FileName that
// does not parse or whose root is not RootName is the user's data that could not be read: it is
// never replaced, and the write fails; so is anything else in its place (a folder, a FIFO). An
// empty file is replaced. Error says why the write failed.
bool saveGuarded(const platform::XmlDocument &Document, const QString &FileName, const char *RootName,
                 QString *Error);

// FileName parsed, with its document element named RootName; nothing when the file cannot be
// read or parsed or has another root (Error then says why).
struct ParsedFile
{
    platform::XmlDocument document;
    platform::XmlNode root;
};
std::optional<ParsedFile> parseListFile(const QString &FileName, const char *RootName, QString *Error = nullptr);

} // namespace listfields
