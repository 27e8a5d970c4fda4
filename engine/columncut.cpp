#include "engine/columncut.h"

#include <algorithm>

namespace {

// Position (from 1) of the first occurrence of Text at or after column From; 0 when none.
qsizetype findFrom(const QByteArray &Line, const QString &Text, qsizetype From)
{
    const QByteArray needle = Text.toUtf8();
    if (needle.isEmpty())
        return 0;
    const qsizetype at = Line.indexOf(needle, std::max<qsizetype>(From, 1) - 1);
    return at < 0 ? 0 : at + 1;
}

} // namespace

TColumnCutRange ColumnCutRange(const TIniColSettings &Settings, const QByteArray &Line)
{
    TColumnCutRange range;
    if (Settings.BegAct) {
        range.Head = std::max<qsizetype>(Settings.BegCol - 1, 0);
    } else {
        const qsizetype p = findFrom(Line, Settings.BegTxt, 1);
        if (p == 0)
            return {};
        range.Head = Settings.BegEot ? p + Settings.BegTxt.toUtf8().size() - 1 : p;
    }
    if (Settings.EndAct) {
        range.End = Settings.EndCol;
    } else {
        const qsizetype q = findFrom(Line, Settings.EndTxt, range.Head + 1);
        if (q == 0)
            return {};
        range.End = Settings.EndEot ? q + Settings.EndTxt.toUtf8().size() - 1 : q;
    }
    return range;
}

QByteArray CutColumns(const TIniColSettings &Settings, const QByteArray &Line)
{
    const TColumnCutRange range = ColumnCutRange(Settings, Line);
    if (!range.Cuts() || range.Head >= Line.size())
        return Line;
    QByteArray shown;
    const qsizetype tail = std::max<qsizetype>(Line.size() - range.End, 0);
    shown.reserve(range.Head + tail);
    shown.append(Line.constData(), range.Head);
    if (tail > 0)
        shown.append(Line.constData() + range.End, tail);
    return shown;
}
