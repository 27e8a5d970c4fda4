#pragma once
// A settings file in the ini format the programs share: section and key names without regard to
// case, one pair of outer quotes taken off string values, and a save that changes only what was
// written, so unknown keys, comments and the order of keys survive.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

class IniFile
{
public:
    // Reads fileName when it exists; a missing file reads as empty. See loadError().
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    // Why an existing file could not be read; empty when it was read or did not exist. Such a
    // file is never saved over, so what it holds is not lost.
    const QString &loadError() const { return m_loadError; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    // A value of two or more characters that begins and ends with the same quote (" or ') is read
    // without that pair.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, with an optional sign, in 32 bits; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Missing or empty: the default; otherwise true exactly when the value begins with "1".
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Values are written as they are, except that one which readString would change (outer
    // quotes of its own, outer blanks) is wrapped in double quotes, so it reads back unchanged.
    // False, and nothing written, for a value with a line break or a name the format cannot
    // hold (empty, with a line break, "=" in a key, "]" in a section).
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Removes every section of that name with all its lines.
    void eraseSection(const QString &section);

    // Writes the file through a temporary file that replaces it; false with errorText when that
    // fails. The line end of the file that was read is kept (CR LF or LF); a new file gets LF.
    bool save(QString *errorText = nullptr) const;

private:
    enum class LineKind { Other, Section, Key };

    struct Line
    {
        LineKind kind = LineKind::Other;
        QString name;      // the section's or the key's name, trimmed
        QString value;     // a key's value, trimmed
        QByteArray text;   // the line as it stands in the file, without its line end
    };

    void parse(const QByteArray &content);
    int findSection(const QString &section) const;
    // The end of the section whose header is at index: the next header or the end of the file.
    int sectionEnd(int headerIndex) const;
    int findKey(const QString &section, const QString &key) const;
    const Line *findValue(const QString &section, const QString &key) const;
    bool writeRaw(const QString &section, const QString &key, const QString &fileValue);

    QString m_fileName;
    QString m_loadError;
    std::vector<Line> m_lines;
    bool m_crlf = false;
    bool m_byteOrderMark = false;
};

} // namespace platform
