#include "platform/processlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {

QString procPath(const QString &procRoot, std::uint32_t pid, const char *entry)
{
    return procRoot + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + QLatin1String(entry);
}

} // namespace

std::optional<ProcessInfo> readProcess(std::uint32_t pid, const QString &procRoot)
{
    QFile stat(procPath(procRoot, pid, "stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself hold blanks and parentheses: the
    // fields after it start behind the last ')'.
    const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // state ppid pgrp session tty_nr ...
    if (fields.size() < 5)
        return std::nullopt;
    ProcessInfo info;
    info.pid = pid;
    info.name = QString::fromLocal8Bit(text.mid(open + 1, close - open - 1));
    info.parentPid = fields[1].toUInt();
    info.ttyNr = std::uint32_t(fields[4].toLongLong());
    info.exePath = processImagePath(pid, procRoot);
    return info;
}

std::vector<ProcessInfo> listProcesses(const QString &procRoot)
{
    std::vector<std::uint32_t> pids;
    for (const QString &entry : QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const std::uint32_t pid = entry.toUInt(&number);
        if (number && pid > 0)
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    std::vector<ProcessInfo> processes;
    processes.reserve(pids.size());
    for (std::uint32_t pid : pids)
        if (auto info = readProcess(pid, procRoot)) // a process may end while we walk
            processes.push_back(std::move(*info));
    return processes;
}

QString processImagePath(std::uint32_t pid, const QString &procRoot)
{
    const QString target = QFileInfo(procPath(procRoot, pid, "exe")).symLinkTarget();
    // A program file replaced while running reads as "PATH (deleted)"; the path is still the one.
    static const QString deleted = QStringLiteral(" (deleted)");
    return target.endsWith(deleted) ? target.chopped(deleted.size()) : target;
}

bool processAlive(std::uint32_t pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace platform
