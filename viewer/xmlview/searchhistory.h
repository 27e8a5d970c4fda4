#pragma once
// The search texts of the XML view's search window: the latest first, each once whatever its
// letter case, ten at most, kept per user in the registry key "SOFTWARE\Holmvardt\xmlview\Search"
// as "SearchStr_0" (the latest), "SearchStr_1" and on.
#include <QString>
#include <QStringList>

#include <optional>

namespace xmlview {

inline constexpr int searchHistoryLength = 10;
inline constexpr char searchHistoryKey[] = "SOFTWARE\\Holmvardt\\xmlview\\Search";

// The stored texts; nothing when no history has been stored yet.
std::optional<QStringList> LoadSearchHistory();
// False when the registry could not store them.
bool SaveSearchHistory(const QStringList &history);
// History with Text at the top: an entry equal to it but for letter case leaves, the oldest
// beyond the length go. An empty text changes nothing.
QStringList WithSearchText(QStringList history, const QString &text);

} // namespace xmlview
