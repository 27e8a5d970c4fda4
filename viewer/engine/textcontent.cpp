#include "viewer/engine/textcontent.h"

#include "platform/cp1252.h"

namespace pagelyn {

QString BytesAsText(const QByteArray &Bytes, bool AsciiMode)
{
    if (!AsciiMode) {
        const qsizetype zero = Bytes.indexOf('\0');
        return platform::cp1252ToString(QByteArrayView(Bytes).first(zero < 0 ? Bytes.size() : zero));
    }
    QByteArray line = Bytes;
    for (char &byte : line) {
        if (static_cast<unsigned char>(byte) < 32)
            byte = 127;
    }
    return platform::cp1252ToString(line);
}

QString RewriteLineBreaks(const QString &Text, TLineBreakChoice Choice)
{
    const QString lineBreak = Choice == TLineBreakChoice::CrLfButton ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString result;
    result.reserve(Text.size() + Text.size() / 16);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'\r') {
            if (i + 1 < Text.size() && Text.at(i + 1) == u'\n')
                ++i;
            result += lineBreak;
        } else if (c == u'\n') {
            result += lineBreak;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace pagelyn
