#include "plugins/msgpreparation.h"

#include "core/engine/configlists.h"
#include "core/routines/textroutines.h"
#include "plugins/decoderbinding.h"
#include "plugins/processorslots.h"

#include <exception>

namespace {

using Patterns = QString[3][3];

// Tries the rows of a pattern rule in turn until one matches; Cut gives the text left by one
// found pattern. Row (RestartRow) and the rows below it start again from the raw line.
template<typename Cut>
bool applyPatternRows(const Patterns &Rows, const QByteArray &Line, QByteArray &s, int FirstRestartRow, Cut cut)
{
    bool ok = false;
    for (int row = 0; row < 3 && !ok; ++row) {
        if (Rows[row][0].isEmpty())
            continue;
        if (row >= FirstRestartRow)
            s = Line;
        for (const QString &pattern : Rows[row]) {
            if (pattern.isEmpty())
                continue;
            ok = false;
            const QByteArray needle = pattern.toUtf8();
            const qsizetype at = s.indexOf(needle);
            if (at >= 0) {
                s = cut(s, at, needle.size());
                ok = true;
            }
        }
    }
    return ok;
}

QByteArray afterMatch(const QByteArray &s, qsizetype At, qsizetype Length)
{
    return s.mid(At + Length);
}

QByteArray beforeMatch(const QByteArray &s, qsizetype At, qsizetype)
{
    return s.left(At);
}

QList<QByteArray> splitLines(const QByteArray &Text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = Text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = Text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(Text.mid(start, i - start));
        if (c == '\r' && i + 1 < size && Text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A final line end adds no empty line.
    if (start < size)
        lines.append(Text.mid(start));
    return lines;
}

} // namespace

QByteArray PrepareDecoderMessage(const QByteArray &RawLine, std::int32_t ProfileIdx, const TProcessorSlot &PreProcessor,
                                 const TDecodeNotifier &Notify)
{
    const TProfileEntry *profile = FindProfileEntry(ProfileIdx);
    if (!profile)
        return {};
    const QByteArray &L = RawLine;
    QByteArray s = L;
    try {
        bool ok = true;
        const TAddLineProc &prefix = profile->linePrefix;
        if (prefix.bActive) {
            if (prefix.bChars) {
                if (prefix.iChars > 0)
                    s = L.size() > prefix.iChars ? L.mid(prefix.iChars) : QByteArray();
            } else {
                ok = applyPatternRows(prefix.msgStr, L, s, 0, afterMatch);
            }
        }
        const TAddLineProc &suffix = profile->lineSuffix;
        if (suffix.bActive) {
            if (suffix.bChars) {
                if (suffix.iChars > 0)
                    s = s.left(suffix.iChars);
            } else {
                if (!ok)
                    s = L;
                ok = applyPatternRows(suffix.msgStr, L, s, 2, beforeMatch);
            }
        }
        if (ok) {
            s = RemoveControlChars(s);
            ok = !s.isEmpty();
        }
        if (!ok)
            return {};
        if (PreProcessor.HoldsModule())
            return RunPreProcessor(s, ReplaceMsgPlaceholders(profile->sParamPreProc.toUtf8(), L), PreProcessor);
        return s;
    } catch (const std::exception &) {
        if (Notify)
            Notify(TDecodeNote::PreparationError);
        return s;
    }
}

QByteArray ReplaceMsgPlaceholders(const QByteArray &Template, const QByteArray &Message)
{
    if (Template.isEmpty())
        return {};
    QByteArray message = Message;
    bool sendHex = false;
    QByteArray joined;
    for (QByteArray line : splitLines(Template)) {
        if (line.contains("<!orig_msg!>"))
            line = "origmsg=" + message;
        if (line.contains("<!orig_msg_hex!>")) {
            // The message stays in hex for every later line.
            message = BytesToHex(message.constData(), message.size());
            line = "origmsg=" + message;
        }
        if (line.contains("<!param_hex!>")) {
            line.clear();
            sendHex = true;
        }
        joined += line;
        joined += "\r\n";
    }
    return sendHex ? BytesToHex(joined.constData(), joined.size()) : joined;
}

TPreparedMessage MessageOfLine(const QByteArray &RawLine, std::int32_t ProfileIdx, const TProcessorSlot &PreProcessor,
                               const TDecodeNotifier &Notify)
{
    if (RawLine.isEmpty())
        return {};
    if (ProfileIdx == -1)
        return {NormalizeHexText(RawLine), RawLine};
    return {PrepareDecoderMessage(RawLine, ProfileIdx, PreProcessor, Notify), RawLine};
}
