#pragma once
#include <QString>

namespace platform {

// Deletes everything below folder and then folder itself. Symbolic links are removed, never
// followed. Refuses (false, nothing deleted) an empty, relative or root path, a path whose last
// part is "." or "..", a folder that does not exist and a folder path that is itself a symbolic
// link; false too when anything could not be deleted. Trailing "/" are ignored.
bool deleteTree(const QString &folder);

} // namespace platform
