#include "viewer/engine/filekind.h"

#include <QFileInfo>
#include <QIODevice>

#include <libxml/parser.h>

#include <memory>

namespace pagelyn {

namespace {

void ignoreXmlError(void *, xmlErrorPtr) {}

struct ParserFree
{
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};

// Rewinds the device for the next reader, whatever this one read.
class Rewind
{
public:
    explicit Rewind(QIODevice &device) : m_device(device) { m_device.seek(0); }
    ~Rewind() { m_device.seek(0); }

private:
    QIODevice &m_device;
};

} // namespace

QStringList MediaExtensions()
{
    return {QStringLiteral(".mp4"), QStringLiteral(".mpg"), QStringLiteral(".mp3"),
            QStringLiteral(".mpeg"), QStringLiteral(".flv"), QStringLiteral(".avc"),
            QStringLiteral(".aac"), QStringLiteral(".ac3"), QStringLiteral(".ec3")};
}

bool IsXmlStream(QIODevice &Data)
{
    const Rewind rewind(Data);
    QByteArray block = Data.read(64 * 1024);
    if (block.isEmpty())
        return false;
    // A SAX parser with no callbacks checks well-formedness without building a tree; errors go
    // nowhere instead of the console.
    xmlSAXHandler sax {};
    sax.initialized = XML_SAX2_MAGIC;
    sax.serror = ignoreXmlError;
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(
        xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr));
    if (!parser)
        return false;
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    for (;;) {
        QByteArray next = Data.read(64 * 1024);
        const bool last = next.isEmpty();
        if (xmlParseChunk(parser.get(), block.constData(), int(block.size()), last ? 1 : 0) != 0
            || !parser->wellFormed)
            return false;
        if (last)
            return true;
        block = std::move(next);
    }
}

bool IsHtmlStream(QIODevice &Data)
{
    const Rewind rewind(Data);
    QByteArray head = Data.read(100);
    const qsizetype zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    return head.toUpper().contains("<HTML");
}

TViewKind DetectFileKind(QIODevice &Data, const QString &Path, const QStringList &MediaExt, bool MediaAvailable)
{
    if (IsXmlStream(Data))
        return vkXml;
    if (IsHtmlStream(Data))
        return vkHtml;
    const QString suffix = QFileInfo(Path).suffix();
    if (MediaAvailable && !suffix.isEmpty()
        && MediaExt.contains(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return vkMedia;
    return vkHex;
}

} // namespace pagelyn
