#include "registry.h"

#include "folders.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// QSettings waits for its lock file by sleeping, 100 ms and then twice as long at each miss, so
// instances that store at the same moment (many started at once) can wait for seconds. Held
// around a store, this kernel lock queues them instead: each wakes as soon as the one before it
// is done, and finds the lock file free. Without it (no folder yet) the store still works.
class StoreQueue
{
public:
    explicit StoreQueue(const QString &fileName)
        : m_fd(::open(QFile::encodeName(fileName + QStringLiteral(".queue")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~StoreQueue()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreQueue(const StoreQueue &) = delete;
    StoreQueue &operator=(const StoreQueue &) = delete;

private:
    int m_fd;
};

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
        bool changed = false;
        for (const auto &[name, value] : values) {
            if (name.isEmpty())
                return false;
            changed = changed || !holds(name, QString::number(value));
        }
        if (!changed)
            return true;
        for (const auto &[name, value] : values)
            m_settings.setValue(encodedName(name), int(value));
        return store();
    }

private:
    bool write(const QString &name, const QVariant &value)
    {
        if (name.isEmpty())
            return false;
        if (holds(name, value.toString()))
            return true;
        m_settings.setValue(encodedName(name), value);
        return store();
    }

    // A value that is stored already needs no rewrite, nor the lock that every instance waits on.
    bool holds(const QString &name, const QString &text) const
    {
        const std::optional<QString> stored = readString(name);
        return stored && *stored == text;
    }

    // Several instances share the file: store at once (QSettings merges under a lock file).
    // Each store locks and rewrites the whole file, so values that belong together go in one.
    bool store()
    {
        const StoreQueue queue(m_settings.fileName());
        m_settings.sync();
        return m_settings.status() == QSettings::NoError;
    }

    QSettings m_settings;
};

} // namespace

std::unique_ptr<RegistryKey> RegistryKey::open(const QString &keyPath, bool create)
{
    const std::optional<KeyLocation> location = locate(keyPath);
    // QSettings reads the file by itself and without limit: a FIFO there would hang the program,
    // a link to a device fill its memory. Such a file is left alone, as if the key were missing.
    if (!location || !ownFileRefusal(location->fileName).isEmpty())
        return nullptr;
    auto key = std::make_unique<IniRegistryKey>(*location);
    if (!create && !key->holdsAnything())
        return nullptr;
    return key;
}

} // namespace platform
