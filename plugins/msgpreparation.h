#pragma once
// Cutting a decodable message out of a log line by a profile's prefix and suffix rules, with the
// profile's pre-processor, and the placeholder substitution that builds parameter texts for
// plug-ins. Texts are the line's bytes; character counts are byte counts.
#include "plugins/decodenotes.h"

#include <QByteArray>

#include <cstdint>

class TProcessorSlot;

// The message of RawLine by profile ProfileIdx: its rules, control characters removed, then its
// pre-processor when PreProcessor holds one. No profile, or rules that leave nothing: empty.
QByteArray PrepareDecoderMessage(const QByteArray &RawLine, std::int32_t ProfileIdx, const TProcessorSlot &PreProcessor,
                                 const TDecodeNotifier &Notify);

// Template with each line holding "<!orig_msg!>" or "<!orig_msg_hex!>" replaced by
// "origmsg=" + Message (hex from the first hex line on) and each "<!param_hex!>" line emptied;
// lines end with CR LF. After a "<!param_hex!>" line the whole text goes out as hex.
QByteArray ReplaceMsgPlaceholders(const QByteArray &Template, const QByteArray &Message);

// A prepared message and the line it came from.
struct TPreparedMessage
{
    QByteArray Message;
    QByteArray RawLine;
};

// The shared end of the message getters: an empty line gives nothing; without a profile (-1) the
// message is the line's hex digits, else PrepareDecoderMessage.
TPreparedMessage MessageOfLine(const QByteArray &RawLine, std::int32_t ProfileIdx, const TProcessorSlot &PreProcessor,
                               const TDecodeNotifier &Notify);
