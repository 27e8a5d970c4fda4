#include "inifile.h"

#include "regularfile.h"
#include "savefile.h"

#include <QList>


namespace platform {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool hasOuterQuotes(const QString &value)
{
    return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

// Names the file can hold and find again: a key line splits at its first "=", names are trimmed
// on reading, and a key must not read as a comment or a section header.
bool isValidSectionName(const QString &section)
{
    return !section.isEmpty() && section == section.trimmed() && !hasLineBreak(section)
        && !section.contains(QLatin1Char(']'));
}

bool isValidKeyName(const QString &key)
{
    return !key.isEmpty() && key == key.trimmed() && !hasLineBreak(key) && !key.contains(QLatin1Char('='))
        && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'))
        && !key.startsWith(QLatin1Char('#'));
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName))
{
    const OwnFileRead read = readOwnFile(m_fileName);
    if (read.status == OwnFileRead::Status::Refused)
        m_loadError = QStringLiteral("Cannot read \"%1\": %2").arg(m_fileName, read.reason);
    else
        parse(read.content);
}

void IniFile::parse(const QByteArray &content)
{
    QByteArray data = content;
    if (data.startsWith(kByteOrderMark)) {
        m_byteOrderMark = true;
        data.remove(0, kByteOrderMark.size());
    }
    const qsizetype firstLineEnd = data.indexOf('\n');
    m_crlf = firstLineEnd > 0 && data.at(firstLineEnd - 1) == '\r';

    QList<QByteArray> texts = data.split('\n');
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast(); // the line end of the last line starts no further line
    for (QByteArray &text : texts) {
        if (text.endsWith('\r'))
            text.chop(1);
        Line line;
        line.text = text;
        const QString trimmed = QString::fromUtf8(text).trimmed();
        if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            // a comment
        } else if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.kind = LineKind::Section;
            line.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
        } else if (const qsizetype equals = trimmed.indexOf(QLatin1Char('=')); equals > 0) {
            line.name = trimmed.left(equals).trimmed();
            line.value = trimmed.mid(equals + 1).trimmed();
            line.kind = line.name.isEmpty() ? LineKind::Other : LineKind::Key;
        }
        m_lines.push_back(std::move(line));
    }
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (m_lines[i].kind == LineKind::Section && m_lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int headerIndex) const
{
    int i = headerIndex + 1;
    while (i < int(m_lines.size()) && m_lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

int IniFile::findKey(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key && m_lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const IniFile::Line *IniFile::findValue(const QString &section, const QString &key) const
{
    const int index = findKey(section, key);
    return index < 0 ? nullptr : &m_lines[index];
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findValue(section, key) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = findValue(section, key);
    if (!line)
        return defaultValue;
    return hasOuterQuotes(line->value) ? line->value.mid(1, line->value.size() - 2) : line->value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const QString text = readString(section, key, QString());
    return text.isEmpty() ? defaultValue : text.front() == QLatin1Char('1');
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(value))
        return false;
    const bool changedByReading = hasOuterQuotes(value) || value != value.trimmed();
    return writeRaw(section, key, changedByReading ? QLatin1Char('"') + value + QLatin1Char('"') : value);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeRaw(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeRaw(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeRaw(const QString &section, const QString &key, const QString &fileValue)
{
    if (!isValidSectionName(section) || !isValidKeyName(key))
        return false;
    const int existing = findKey(section, key);
    if (existing >= 0) {
        Line &line = m_lines[existing];
        if (line.value != fileValue) { // an unchanged line keeps its exact form
            line.value = fileValue;
            line.text = (line.name + QLatin1Char('=') + fileValue).toUtf8();
        }
        return true;
    }
    const Line keyLine{LineKind::Key, key, fileValue, (key + QLatin1Char('=') + fileValue).toUtf8()};
    const int header = findSection(section);
    if (header < 0) {
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(Line{});
        m_lines.push_back(Line{LineKind::Section, section, {}, (QLatin1Char('[') + section + QLatin1Char(']')).toUtf8()});
        m_lines.push_back(keyLine);
        return true;
    }
    // After the section's last key, so blank lines and comments before the next section stay there.
    int insertAt = header + 1;
    for (int i = header + 1; i < sectionEnd(header); ++i) {
        if (m_lines[i].kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + insertAt, keyLine);
    return true;
}

void IniFile::eraseSection(const QString &section)
{
    for (int header = findSection(section); header >= 0; header = findSection(section))
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
}

bool IniFile::save(QString *errorText) const
{
    const auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = QStringLiteral("Cannot save \"%1\": %2").arg(m_fileName, why);
        return false;
    };
    if (!m_loadError.isEmpty())
        return fail(QStringLiteral("the file could not be read before"));
    QByteArray content;
    if (m_byteOrderMark)
        content += kByteOrderMark;
    const QByteArray lineEnd = m_crlf ? QByteArray("\r\n") : QByteArray("\n");
    for (const Line &line : m_lines)
        content += line.text + lineEnd;
    QString why;
    return replaceFileContents(m_fileName, content, &why) || fail(why);
}

} // namespace platform
