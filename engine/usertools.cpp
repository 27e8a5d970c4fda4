#include "engine/usertools.h"

#include "engine/lineexport.h"
#include "platform/process.h"

#include <QFile>

bool ToolInputFromClipboard = false;

namespace engine {

std::optional<QString> ToolFileSuffix(const QString &FileExt)
{
    if (FileExt.contains(QLatin1Char('/')) || FileExt.contains(QLatin1Char('\\')) || FileExt.contains(QStringLiteral("..")))
        return std::nullopt;
    if (FileExt.isEmpty())
        return QStringLiteral(".tmp");
    return FileExt.startsWith(QLatin1Char('.')) ? FileExt : QLatin1Char('.') + FileExt;
}

QStringList ToolArguments(const TToolSettings &Tool, const QString &FileName)
{
    QStringList arguments;
    if (!Tool.ToolFileParam.isEmpty())
        arguments << Tool.ToolFileParam;
    arguments << FileName;
    if (!Tool.ToolParams.isEmpty())
        arguments << Tool.ToolParams;
    return arguments;
}

QByteArray ToolFileText(const TToolSettings &Tool, const QByteArray &Text)
{
    return Tool.ToolAddToFile.toUtf8() + Text;
}

ToolFileResult WriteToolFile(const QString &Folder, const QString &Stem, const QString &Suffix, const QByteArray &Text)
{
    QString error;
    const std::unique_ptr<QFile> file = CreateUniqueFile(Folder, Stem, Suffix, &error);
    if (!file)
        return {{}, error};
    if (file->write(Text) != Text.size() || !file->flush()) {
        error = QStringLiteral("could not write ") + file->fileName() + QStringLiteral(": ") + file->errorString();
        file->close();
        file->remove();
        return {{}, error};
    }
    return {file->fileName(), {}};
}

bool StartToolProgram(const QString &Program, const QStringList &Arguments, QString *Error)
{
    if (platform::startProgram(Program, Arguments))
        return true;
    if (Error)
        *Error = Program;
    return false;
}

} // namespace engine
