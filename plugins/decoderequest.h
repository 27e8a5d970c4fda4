#pragma once
// What a decode uses (the decode request), decoding one prepared message through the bound
// decoder and the profile's post-processor, and decoding the selected line into the decoder
// result list.
#include "plugins/decodenotes.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

class TDecoderLibraries;

struct TDecodeRequest
{
    std::int32_t DecoderIdx = -1;
    std::int32_t MsgSid = -1;
    bool UseProfile = false;
    std::int32_t ProfileIdx = -1;
    std::int32_t ResultViewerIdx = 1; // 0 none, 1 the built-in viewer, 2 on: the result viewer list
    friend bool operator==(const TDecodeRequest &, const TDecodeRequest &) = default;
};

// The parameter block of a decode before hex encoding is applied: "sid=" SID, the decoder's
// parameter lines, an empty line, "origmsg=" the raw line, an empty line; sent as hex.
QByteArray DecoderParameterBlock(std::int32_t Sid, const QString &DecoderParam, const QByteArray &RawLine);

// Decodes Message through the bound decoder; with a profile whose post-processor is loaded the
// output goes through it (as hex). Without a bound decoder the message itself comes back; an
// empty result means the decoder gave nothing.
QByteArray DecodeMessage(TDecoderLibraries &Libraries, std::int32_t MsgSid, const QByteArray &Message,
                         const QByteArray &RawLine, std::int32_t ProfileIdx);

// The request from the first active decoder button that is down (ButtonDown(k): button k exists
// and is down), else from the decoding settings.
TDecodeRequest SelectDecodeRequest(const std::function<bool(int)> &ButtonDown);

// Where the line to decode comes from: the raw line selected now, empty when there is none.
using TSelectedLineSource = std::function<QByteArray()>;

// Decodes the selected line with Request and appends a non-empty result to Results. With Report
// each problem is noted through the libraries' notifier; without it nothing is said.
void DecodeSelection(TDecoderLibraries &Libraries, TDecodeRequest &Request, bool Report,
                     const TSelectedLineSource &SelectedLine, QList<QByteArray> &Results);
