#pragma once
// The folder where one running viewer keeps its work copies and unpacked files: a subfolder of
// its own (mode 0700) below the data folder's "Temp/", so that two running viewers never show,
// replace or delete each other's files. It is removed with everything in it at the end.
#include <QString>

namespace pagelyn {

class WorkFolder
{
public:
    // Parent: the folder below which the private subfolder is made ("Temp/" of the data folder);
    // when it is empty or cannot be made, the system's temporary folder takes its place.
    explicit WorkFolder(const QString &Parent);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    // With a trailing "/"; empty when no private folder could be made anywhere.
    QString Path() const { return m_path; }
    bool IsValid() const { return !m_path.isEmpty(); }

private:
    QString m_path;
};

// The data folder's "Temp/" (the data folder of the routines' setup), or empty without one.
QString DefaultWorkFolderParent();

} // namespace pagelyn
