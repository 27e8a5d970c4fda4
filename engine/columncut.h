#pragma once
// The column cutter's rule: which part of a line stays visible when a range of its columns is
// hidden, the range given by column numbers or by texts found in the line. Plain Qt Core.
#include "engine/mainsettings.h"

#include <QByteArray>

// The head length h (characters that stay in front) and the range end e (last hidden column,
// from 1) for Line; the line is drawn as its first h characters and the characters after e.
struct TColumnCutRange
{
    qsizetype Head = 0, End = 0;
    bool Cuts() const { return Head < End; }
};
// None (Cuts() false) when a begin or end text is empty or does not occur: the line then stays
// whole. The end text is searched from column max(h + 1, 1), so it is never found inside the head.
TColumnCutRange ColumnCutRange(const TIniColSettings &Settings, const QByteArray &Line);

// Line with the range hidden; Line itself (shared, not copied) when nothing is cut. Columns are
// bytes: a cut inside a UTF-8 sequence leaves bytes that are drawn as a replacement character.
QByteArray CutColumns(const TIniColSettings &Settings, const QByteArray &Line);
