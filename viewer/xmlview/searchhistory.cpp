#include "searchhistory.h"

#include "platform/registry.h"

namespace xmlview {
namespace {

QString valueName(int position)
{
    return QStringLiteral("SearchStr_") + QString::number(position);
}

} // namespace

std::optional<QStringList> LoadSearchHistory()
{
    const std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::open(QLatin1String(searchHistoryKey), false);
    if (!key)
        return std::nullopt;
    QStringList history;
    for (int n = 0; n < searchHistoryLength; ++n) {
        const QString text = key->readString(valueName(n)).value_or(QString());
        if (!text.isEmpty())
            history.append(text);
    }
    return history;
}

bool SaveSearchHistory(const QStringList &history)
{
    const std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::open(QLatin1String(searchHistoryKey), true);
    if (!key)
        return false;
    // Every place is written, the unused ones empty, so no older text stays behind them.
    bool stored = true;
    for (int n = 0; n < searchHistoryLength; ++n)
        stored = key->writeString(valueName(n), history.value(n)) && stored;
    return stored;
}

QStringList WithSearchText(QStringList history, const QString &text)
{
    if (text.isEmpty())
        return history;
    history.removeIf([&text](const QString &entry) { return entry.compare(text, Qt::CaseInsensitive) == 0; });
    history.prepend(text);
    while (history.size() > searchHistoryLength)
        history.removeLast();
    return history;
}

} // namespace xmlview
