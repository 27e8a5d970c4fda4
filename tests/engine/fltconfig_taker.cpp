// A second program sharing a configuration folder: reads the folder's "fltlist.xml", takes a new
// filter configuration as the filter dialog's New does, writes Content into its file and prints
// the file's path.
#include "engine/configlists.h"
#include "platform/savefile.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    LoadFilterFileList(folder + QStringLiteral("fltlist.xml"));
    const TFltFileListEntry *entry = AddFilterFileEntry(folder);
    if (!entry || !platform::replaceFileContents(entry->sFn, QByteArray(argv[2])))
        return 1;
    std::printf("%s\n", entry->sFn.toLocal8Bit().constData());
    return 0;
}
