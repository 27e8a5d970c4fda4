#include "plugins/decodenotes.h"

QString DecodeNoteText(TDecodeNote Note)
{
    switch (Note) {
    case TDecodeNote::InterfaceError:
        return QStringLiteral("loading decoder library - interface error");
    case TDecodeNote::NoDecoderDefined:
        return QStringLiteral("No Decoder defined!");
    case TDecodeNote::NoDataForDecoding:
        return QStringLiteral("No data for decoding !");
    case TDecodeNote::ProfileNotFound:
        return QStringLiteral("Decoder-Profile not found!");
    case TDecodeNote::ResultEmpty:
        return QStringLiteral("decoder-result empty");
    case TDecodeNote::PreparationError:
        return QStringLiteral("Note - errors have been occured during message preparation!");
    }
    return {};
}
