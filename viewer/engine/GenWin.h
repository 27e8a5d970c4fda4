#pragma once
// File tests of the viewer. (The window z-order tests of this unit have no caller in the viewer
// and no portable form on Linux desktops, so they are not here.)
#include <QString>

#include <cstdint>

namespace pagelyn {

// The size in the file's directory entry (a folder's too; a link's target's); -1 when there is
// no entry.
std::int64_t GetFileSize64(const QString &Path);

} // namespace pagelyn
