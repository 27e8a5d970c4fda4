#include "registry.h"

#include "folders.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace platform {
namespace {

// Where a key path lives: the file of its program and the group inside it.
struct KeyLocation
{
    QString fileName;
    QString group;
};

bool isSafeFolderName(const QString &part)
{
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")
        && !part.contains(QLatin1Char('/'));
}

std::optional<KeyLocation> locate(const QString &keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'));
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast(); // a trailing "\" names the same key
    if (parts.size() < 3 || parts[0].compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) != 0
        || !isSafeFolderName(parts[1]) || !isSafeFolderName(parts[2]))
        return std::nullopt;
    const QStringList rest = parts.mid(3);
    // "/" would split a key name into two groups; an empty part would merge two levels.
    for (const QString &part : rest) {
        if (part.isEmpty() || part.contains(QLatin1Char('/')))
            return std::nullopt;
    }
    const QString configFolder = userConfigFolder();
    if (configFolder.isEmpty())
        return std::nullopt;
    return KeyLocation{configFolder + QLatin1Char('/') + parts[1] + QLatin1Char('/') + parts[2]
                           + QStringLiteral("/registry.ini"),
                       rest.join(QLatin1Char('/'))};
}

// QSettings reads "/" in a name as a group separator, so it and the escape character are
// encoded before QSettings adds its own escaping; every other character is kept as it is.
QString encodedName(const QString &name)
{
    QString result = name;
    result.replace(QLatin1Char('%'), QLatin1String("%25"));
    result.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return result;
}

class IniRegistryKey final : public RegistryKey
{
public:
    IniRegistryKey(const KeyLocation &location) : m_settings(location.fileName, QSettings::IniFormat)
    {
        if (!location.group.isEmpty())
            m_settings.beginGroup(location.group);
    }

    bool holdsAnything() const { return !m_settings.allKeys().isEmpty(); }

    bool valueExists(const QString &name) const override
    {
        return !name.isEmpty() && m_settings.contains(encodedName(name));
    }

    std::optional<std::int32_t> readInt(const QString &name) const override
    {
        const std::optional<QString> text = readString(name);
        if (!text)
            return std::nullopt;
        bool ok = false;
        const int value = text->trimmed().toInt(&ok);
        return ok ? std::optional<std::int32_t>(value) : std::nullopt;
    }

    std::optional<QString> readString(const QString &name) const override
    {
        if (!valueExists(name))
            return std::nullopt;
        const QVariant value = m_settings.value(encodedName(name));
        // A hand-edited value with a comma comes back as a list.
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(','));
        return value.toString();
    }

    bool writeInt(const QString &name, std::int32_t value) override { return write(name, int(value)); }

    bool writeString(const QString &name, const QString &value) override { return write(name, value); }

    bool writeInts(const std::vector<std::pair<QString, std::int32_t>> &values) override
    {
        for (const auto &value : values) {
            if (value.first.isEmpty())
                return false;
        }
        for (const auto &[name, value] : values)
            m_settings.setValue(encodedName(name), int(value));
        return store();
    }

private:
    bool write(const QString &name, const QVariant &value)
    {
        if (name.isEmpty())
            return false;
        m_settings.setValue(encodedName(name), value);
        return store();
    }

    // Several instances share the file: store at once (QSettings merges under a lock file).
    // Each store locks and rewrites the whole file, so values that belong together go in one.
    bool store()
    {
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

    QSettings m_settings;
};

} // namespace

std::unique_ptr<RegistryKey> RegistryKey::open(const QString &keyPath, bool create)
{
    const std::optional<KeyLocation> location = locate(keyPath);
    if (!location)
        return nullptr;
    auto key = std::make_unique<IniRegistryKey>(*location);
    if (!create && !key->holdsAnything())
        return nullptr;
    return key;
}

} // namespace platform
