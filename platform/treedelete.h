#pragma once
#include <QString>

namespace platform {

// Deletes everything below folder and then folder itself. Symbolic links are removed, never
// followed. Refuses (false, nothing deleted) an empty, relative or root path and a folder that
// does not exist; false too when anything could not be deleted.
bool deleteTree(const QString &folder);

} // namespace platform
