#pragma once
// Showing decoder results: in windows of the built-in viewer, or by writing them to temporary
// files and starting the configured result viewer program, listing what was opened so that the
// one-result-at-a-time mode and the main window's closing can end it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class QWidget;
class TResultWindowList;

struct TResultShowTarget
{
    QWidget *Owner = nullptr;             // the main window, owner of the result windows
    TResultWindowList *Windows = nullptr; // the open result-window list
    QString TempFolder;                   // the instance's temporary folder, ending in "/"
};

// Display modes: 0 one result at a time, 1 one more window per result, 2 all results in one;
// other values show nothing. Viewer: 1 the built-in viewer, 2 and above an entry of the result
// viewer list by idx. Shows Results (one text per decoded line) and empties the list.
void ShowDecoderResult(const TResultShowTarget &Target, std::int32_t Viewer, std::int32_t Mode, std::int32_t Count,
                       QList<QByteArray> &Results);
