#pragma once
// The messages the opening road has for the user, in the viewer's own words; the window shows
// them in message boxes, in the order they were noted.
#include <QString>

#include <cstdint>
#include <vector>

namespace pagelyn {

// The largest input, and the most that unpacking makes of any archive.
inline constexpr std::int64_t MaxProcessedSize = 1'000'000'000;

struct ViewerNote
{
    enum class Kind { Error, Information };
    Kind kind = Kind::Error;
    QString text;

    QString Caption() const;
    friend bool operator==(const ViewerNote &, const ViewerNote &) = default;
};

using ViewerNotes = std::vector<ViewerNote>;

inline const QString ErrorCaption = QStringLiteral("ERROR");
inline const QString InformationCaption = QStringLiteral("DOZED Pagelyner Information");

inline const QString TooLargeText = QStringLiteral("Files greater than 1 GB are not processed!");
inline const QString EmptyArchiveText = QStringLiteral("Archive is empty or cannot be deflated!");
inline const QString SeveralEntriesText = QStringLiteral("More than one file in archive! The first file is processed!");

ViewerNote ErrorNote(const QString &Text);
ViewerNote InformationNote(const QString &Text);

} // namespace pagelyn
