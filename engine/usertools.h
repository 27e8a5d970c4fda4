#pragma once
// What a user tool run needs without a window: the name of the file that hands the text over,
// the file itself and the program's argument list. The program is started with that list,
// never through a shell, so nothing in the selected text or the settings can change the command.
#include "engine/mainsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The next tool run takes its text from a copied area, not from the selection; a run clears it.
extern bool ToolInputFromClipboard;

namespace engine {

// The end of the hand-over file's name: "." + FileExt, FileExt when it begins with ".", ".tmp"
// when empty. None for an extension that could lead the file out of its folder (a path
// separator or "..").
std::optional<QString> ToolFileSuffix(const QString &FileExt);

// The tool's arguments: its file parameter (when set), the file name, its further parameters
// (when set), each one argument.
QStringList ToolArguments(const TToolSettings &Tool, const QString &FileName);

// The text the tool gets: AddToFile in front of Text, with no separator.
QByteArray ToolFileText(const TToolSettings &Tool, const QByteArray &Text);

struct ToolFileResult
{
    QString FileName; // empty when nothing was written
    QString Error;
};
// Writes Text exactly into a new file Folder + Stem + Suffix (a suffix "_k" before Suffix when
// that name is taken). A file that could not be written whole is removed.
ToolFileResult WriteToolFile(const QString &Folder, const QString &Stem, const QString &Suffix, const QByteArray &Text);

// Starts Program with Arguments, without waiting and without watching it; false with Error when
// it could not be started.
bool StartToolProgram(const QString &Program, const QStringList &Arguments, QString *Error = nullptr);

} // namespace engine
