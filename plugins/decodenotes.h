#pragma once
// The problems the decoding road reports, and their texts; the windows show them in their boxes,
// the engine only names them.
#include <QString>

#include <functional>

enum class TDecodeNote {
    InterfaceError,   // error box, application title
    NoDecoderDefined, // MsgDialog error, "Corvana64"
    NoDataForDecoding, // MsgDialog information
    ProfileNotFound,  // MsgDialog error
    ResultEmpty,      // platform box, information icon
    PreparationError, // MsgDialog warning
};

QString DecodeNoteText(TDecodeNote Note);

using TDecodeNotifier = std::function<void(TDecodeNote)>;
