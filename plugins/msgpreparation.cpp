#include "plugins/msgpreparation.h"

#include "engine/configlists.h"
#include "routines/textroutines.h"
#include "plugins/decoderbinding.h"
#include "plugins/processorslots.h"

#include <cstring>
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

// Whether Text holds "<!", the start of every placeholder.
bool hasPlaceholderMark(QByteArrayView Text)
{
    const char *data = Text.data();
    const char *end = data + Text.size();
    while (data < end) {
        const auto *open = static_cast<const char *>(std::memchr(data, '<', std::size_t(end - data)));
        if (!open || open + 1 >= end)
            return false;
        if (open[1] == '!')
            return true;
        data = open + 1;
    }
    return false;
}

// Calls Line for each line of Text (CR LF, LF and CR end a line); a final line end adds no
// empty line.
template<typename Visit>
void forEachLine(const QByteArray &Text, Visit Line)
{
    const char *data = Text.constData();
    const qsizetype size = Text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        Line(QByteArrayView(data + start, i - start));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        Line(QByteArrayView(data + start, size - start));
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
    // Whether "origmsg=" + message can hold a placeholder itself; hex text never does.
    bool messageMarked = hasPlaceholderMark(message);
    bool sendHex = false;
    QByteArray joined;
    joined.reserve(Template.size() + 2 * Message.size() + 32);
    forEachLine(Template, [&](QByteArrayView line) {
        if (!hasPlaceholderMark(line)) {
            joined += line;
            joined += "\r\n";
            return;
        }
        // Each test sees the line as the test before left it.
        QByteArray replaced;
        bool fromMessage = false; // the line is "origmsg=" + message by now
        const auto replaceByMessage = [&] {
            replaced = "origmsg=";
            replaced += message;
            line = replaced;
            fromMessage = true;
        };
        // A replaced line without a mark of its own is final: it goes straight into the text.
        const auto appendMessageLine = [&] {
            joined += "origmsg=";
            joined += message;
            joined += "\r\n";
        };
        if (line.contains("<!orig_msg!>")) {
            if (!messageMarked)
                return appendMessageLine();
            replaceByMessage();
        }
        if ((!fromMessage || messageMarked) && line.contains("<!orig_msg_hex!>")) {
            // The message stays in hex for every later line.
            message = BytesToHex(message.constData(), message.size());
            messageMarked = false;
            return appendMessageLine();
        }
        if ((!fromMessage || messageMarked) && line.contains("<!param_hex!>")) {
            line = QByteArrayView();
            sendHex = true;
        }
        joined += line;
        joined += "\r\n";
    });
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
