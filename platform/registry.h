#pragma once
// The per-user registry: a key "SOFTWARE\<Maker>\<Program>\<rest>" of the current user lives in
// $XDG_CONFIG_HOME/<Maker>/<Program>/registry.ini, the rest of the key path being the group.
// 32-bit integers and strings, as the programs store them.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class RegistryKey
{
public:
    // Opens keyPath ("\"-separated, below HKEY_CURRENT_USER). Without create, a key that holds no
    // value yet, neither itself nor in a key below it, does not open. A path that does not start
    // with SOFTWARE\<Maker>\<Program>, or has an empty part or a "/" in one, never opens. Value
    // names are kept exactly; an empty name (the default value) is not supported.
    static std::unique_ptr<RegistryKey> open(const QString &keyPath, bool create);

    virtual ~RegistryKey() = default;

    virtual bool valueExists(const QString &name) const = 0;
    virtual std::optional<std::int32_t> readInt(const QString &name) const = 0;
    virtual std::optional<QString> readString(const QString &name) const = 0;
    // False when the value could not be stored.
    virtual bool writeInt(const QString &name, std::int32_t value) = 0;
    virtual bool writeString(const QString &name, const QString &value) = 0;
    // Stores the values together, in one rewrite of the shared file; false when they could not
    // be stored.
    virtual bool writeInts(const std::vector<std::pair<QString, std::int32_t>> &values) = 0;
};

} // namespace platform
