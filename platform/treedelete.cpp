#include "treedelete.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A file descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

constexpr int kOpenFolder = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::vector<std::string> entryNames(int folderFd)
{
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it gets; the caller keeps its own.
    const int own = ::dup(folderFd);
    if (own < 0)
        return names;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool removeContents(int folderFd);

// Removes one entry of the open folder. A folder is entered only through O_NOFOLLOW, so a
// symbolic link put in its place after the listing is removed as a link, never followed.
bool removeEntry(int folderFd, const std::string &name)
{
    struct stat info{};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        const Fd child(::openat(folderFd, name.c_str(), kOpenFolder));
        if (child.valid()) {
            const bool emptied = removeContents(child.get());
            return ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0 && emptied;
        }
        if (errno != ELOOP && errno != ENOTDIR)
            return false;
    }
    return ::unlinkat(folderFd, name.c_str(), 0) == 0;
}

bool removeContents(int folderFd)
{
    bool allRemoved = true;
    // The listing is taken first: removing entries while reading a folder may skip some.
    for (const std::string &name : entryNames(folderFd))
        allRemoved = removeEntry(folderFd, name) && allRemoved;
    return allRemoved;
}

} // namespace

bool deleteTree(const QString &folder)
{
    if (folder.isEmpty() || !folder.startsWith(QLatin1Char('/')))
        return false;
    std::string path = QFile::encodeName(folder).toStdString();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    // "/" itself, and names that are not the folder's own entry in its parent.
    if (name.empty() || name == "." || name == "..")
        return false;

    const Fd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid())
        return false;
    // A link in the folder's own place is not the folder the caller made: touch nothing.
    const Fd folderFd(::openat(parentFd.get(), name.c_str(), kOpenFolder));
    if (!folderFd.valid())
        return false;
    const bool emptied = removeContents(folderFd.get());
    return ::unlinkat(parentFd.get(), name.c_str(), AT_REMOVEDIR) == 0 && emptied;
}

} // namespace platform
