#include "plugins/decoderequest.h"

#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "routines/textroutines.h"
#include "plugins/decoderbinding.h"
#include "plugins/msgpreparation.h"

QByteArray DecoderParameterBlock(std::int32_t Sid, const QString &DecoderParam, const QByteArray &RawLine)
{
    QByteArray block;
    block.reserve(DecoderParam.size() + 64);
    block += "sid=";
    block += QByteArray::number(Sid);
    block += "\r\n";
    if (!DecoderParam.isEmpty()) {
        block += DecoderParam.toUtf8();
        block += "\r\n";
    }
    block += "\r\n<!orig_msg!>\r\n<!param_hex!>";
    return ReplaceMsgPlaceholders(block, RawLine);
}

QByteArray DecodeMessage(TDecoderLibraries &Libraries, std::int32_t MsgSid, const QByteArray &Message,
                         const QByteArray &RawLine, std::int32_t ProfileIdx)
{
    const TBoundDecoder &decoder = Libraries.Decoder;
    if (!decoder.IsBound())
        return Message;
    QByteArray block;
    if (const TDecoderListEntry *entry = Libraries.FindDecoderEntryByDll())
        block = DecoderParameterBlock(MsgSid, entry->sParam, RawLine);
    char *buffer = nullptr;
    std::int32_t length = 0;
    if (decoder.StartDataProcessorMsg) {
        try {
            // Both texts carry their NUL, which the lengths count.
            decoder.StartDataProcessorMsg(Message.constData(), block.constData(), std::int32_t(Message.size() + 1),
                                          std::int32_t(block.size() + 1), &buffer, &length);
        } catch (...) {
            // A decoder that throws gives whatever its output slots hold.
        }
    }
    QByteArray output = plugins::TakePluginBuffer(buffer, length);
    if (output.isEmpty())
        return {};
    if (ProfileIdx != -1 && Libraries.PostProcessor.HoldsModule()) {
        if (const TProfileEntry *profile = FindProfileEntry(ProfileIdx)) {
            const QByteArray parameters = ReplaceMsgPlaceholders(profile->sParamPostProc.toUtf8(), RawLine);
            output = RunPostProcessor(BytesToHex(output.constData(), output.size()), parameters,
                                      Libraries.PostProcessor);
        }
    }
    return plugins::UpToFirstNul(output);
}

TDecodeRequest SelectDecodeRequest(const std::function<bool(int)> &ButtonDown)
{
    TDecodeRequest request;
    int chosen = 0;
    for (int k = 1; k <= DecoderButtonCount && !chosen; ++k)
        if (DecoderButtons[k].bActive && ButtonDown && ButtonDown(k))
            chosen = k;
    if (chosen) {
        const TDecoderBtn &button = DecoderButtons[chosen];
        request.DecoderIdx = button.idxDecoder;
        request.MsgSid = button.iSid;
        request.UseProfile = !button.bDecoder;
        request.ProfileIdx = button.idxProfile;
    } else {
        request.DecoderIdx = IniSettings.DecoderIdx;
        request.MsgSid = IniSettings.DecoderSid;
        request.UseProfile = !IniSettings.Decoder;
        request.ProfileIdx = IniSettings.DecoderProfIdx;
    }
    request.ResultViewerIdx = IniSettings.DecoderResultViewer;
    return request;
}

void DecodeSelection(TDecoderLibraries &Libraries, TDecodeRequest &Request, bool Report,
                     const TSelectedLineSource &SelectedLine, QList<QByteArray> &Results)
{
    const auto note = [&](TDecodeNote Note) {
        if (Report && Libraries.Notify())
            Libraries.Notify()(Note);
    };
    Libraries.PrepareDecodeLibraries(Request);
    const bool bound = Libraries.Decoder.IsBound();
    if (!bound && Request.DecoderIdx != -1) {
        note(TDecodeNote::NoDecoderDefined);
        return;
    }
    const std::int32_t profileIdx = Request.UseProfile ? Request.ProfileIdx : -1;
    const TPreparedMessage prepared =
        MessageOfLine(SelectedLine ? SelectedLine() : QByteArray(), profileIdx, Libraries.PreProcessor,
                      Libraries.Notify());
    QByteArray result;
    if (!bound) {
        result = prepared.Message;
    } else {
        if (prepared.Message.isEmpty()) {
            note(TDecodeNote::NoDataForDecoding);
            return;
        }
        if (!Request.UseProfile) {
            if (Request.DecoderIdx != -1 && FindDecoderEntry(Request.DecoderIdx))
                result = DecodeMessage(Libraries, Request.MsgSid, prepared.Message, prepared.RawLine, -1);
            else
                result = prepared.Message;
        } else if (const TProfileEntry *profile = FindProfileEntry(Request.ProfileIdx)) {
            if (ProfileDecoderMsg(*profile))
                result = DecodeMessage(Libraries, profile->iDecMsgSid, prepared.Message, prepared.RawLine,
                                       profile->idx);
            else
                result = prepared.Message;
        } else if (Request.ProfileIdx == -1) {
            result = prepared.Message;
        } else {
            note(TDecodeNote::ProfileNotFound);
        }
    }
    if (!result.isEmpty())
        Results.append(std::move(result));
    else
        note(TDecodeNote::ResultEmpty);
}
