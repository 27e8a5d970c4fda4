#include "xmldocument.h"

#include "regularfile.h"
#include "savefile.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <string>
#include <vector>
#include <utility>

namespace platform {
namespace {

const xmlChar *xml(const char *text)
{
    return reinterpret_cast<const xmlChar *>(text);
}

QString fromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

bool sameName(const _xmlNode *node, const char *name)
{
    return !name || (node->name && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0);
}

_xmlNode *elementFrom(_xmlNode *node, const char *name)
{
    for (; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE && sameName(node, name))
            return node;
    return nullptr;
}

// Indentation between elements would otherwise count as nodes for the positional readers.
void dropLayoutWhitespace(_xmlNode *parent)
{
    _xmlNode *child = parent->children;
    const bool onlyChild = child && !child->next;
    while (child) {
        _xmlNode *next = child->next;
        if (child->type == XML_TEXT_NODE && !onlyChild && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            dropLayoutWhitespace(child);
        }
        child = next;
    }
}

// Characters XML 1.0 cannot hold in any form; written out they would make the file unreadable.
bool storableInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

QByteArray storableUtf8(const QString &text)
{
    const std::u32string wide = text.toStdU32String();
    std::u32string kept;
    kept.reserve(wide.size());
    for (const char32_t c : wide)
        if (storableInXml(c))
            kept.push_back(c);
    return QString::fromStdU32String(kept).toUtf8();
}

} // namespace

bool XmlNode::isElement() const
{
    return m_node && m_node->type == XML_ELEMENT_NODE;
}

QString XmlNode::name() const
{
    return isElement() ? fromXml(m_node->name) : QString();
}

bool XmlNode::hasName(const char *name) const
{
    return isElement() && name && sameName(m_node, name);
}

XmlNode XmlNode::firstChild() const
{
    return XmlNode(m_node ? m_node->children : nullptr);
}

XmlNode XmlNode::nextSibling() const
{
    return XmlNode(m_node ? m_node->next : nullptr);
}

XmlNode XmlNode::firstChildElement(const char *name) const
{
    return XmlNode(m_node ? elementFrom(m_node->children, name) : nullptr);
}

XmlNode XmlNode::nextSiblingElement(const char *name) const
{
    return XmlNode(m_node ? elementFrom(m_node->next, name) : nullptr);
}

QString XmlNode::value() const
{
    if (!m_node)
        return {};
    switch (m_node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
        return fromXml(m_node->content);
    default:
        return {};
    }
}

XmlNode XmlNode::appendElement(const char *name)
{
    if (!m_node)
        return {};
    return XmlNode(xmlNewChild(m_node, nullptr, xml(name), nullptr));
}

XmlNode XmlNode::appendTextElement(const char *name, const QString &text)
{
    XmlNode element = appendElement(name);
    if (element && !text.isEmpty()) {
        const QByteArray utf8 = storableUtf8(text);
        if (!utf8.isEmpty())
            xmlAddChild(element.m_node, xmlNewText(xml(utf8.constData())));
    }
    return element;
}

XmlDocument::XmlDocument() : m_doc(xmlNewDoc(xml("1.0"))) {}

XmlDocument::~XmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

XmlDocument::XmlDocument(XmlDocument &&other) noexcept : m_doc(std::exchange(other.m_doc, nullptr)) {}

XmlDocument &XmlDocument::operator=(XmlDocument &&other) noexcept
{
    std::swap(m_doc, other.m_doc);
    return *this;
}

std::optional<XmlDocument> XmlDocument::parseFile(const QString &fileName, QString *error)
{
    const OwnFileRead read = readOwnFile(fileName);
    if (read.status != OwnFileRead::Status::Read) {
        if (error)
            *error = read.reason;
        return std::nullopt;
    }
    return parseBytes(read.content, error);
}

std::optional<XmlDocument> XmlDocument::parseBytes(const QByteArray &bytes, QString *error)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        if (error)
            *error = QStringLiteral("out of memory");
        return std::nullopt;
    }
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlDocPtr doc = xmlCtxtReadMemory(context, bytes.constData(), int(bytes.size()), nullptr, nullptr, options);
    if (!doc || !context->wellFormed) {
        if (error) {
            const xmlError *why = xmlCtxtGetLastError(context);
            *error = why && why->message ? QString::fromUtf8(why->message).trimmed()
                                         : QStringLiteral("not a well-formed XML document");
        }
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(context);
        return std::nullopt;
    }
    xmlFreeParserCtxt(context);
    if (_xmlNode *root = xmlDocGetRootElement(doc))
        dropLayoutWhitespace(root);
    return XmlDocument(doc);
}

XmlNode XmlDocument::documentElement() const
{
    return XmlNode(m_doc ? xmlDocGetRootElement(m_doc) : nullptr);
}

XmlNode XmlDocument::createRoot(const char *name)
{
    if (!m_doc)
        return {};
    _xmlNode *root = xmlNewDocNode(m_doc, nullptr, xml(name), nullptr);
    if (_xmlNode *old = xmlDocSetRootElement(m_doc, root))
        xmlFreeNode(old);
    return XmlNode(root);
}

QByteArray XmlDocument::toBytes() const
{
    if (!m_doc)
        return {};
    xmlChar *memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_doc, &memory, &size, "UTF-8", 1);
    QByteArray bytes(reinterpret_cast<const char *>(memory), memory ? size : 0);
    xmlFree(memory);
    return bytes;
}

bool XmlDocument::saveFile(const QString &fileName, QString *error) const
{
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("the document could not be formed");
        return false;
    }
    return replaceFileContents(fileName, bytes, error);
}

namespace {

XmlEventHandler *handlerOf(void *context)
{
    return static_cast<XmlEventHandler *>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

const char *text(const xmlChar *value)
{
    return reinterpret_cast<const char *>(value);
}

xmlSAXHandler eventSax()
{
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // The first form of the callbacks hands over attributes as written, with the namespace
    // declarations in their place, which is the form a DOM shows them in.
    sax.initialized = 1;
    sax.startElement = [](void *context, const xmlChar *name, const xmlChar **attributes) {
        const auto *pairs = reinterpret_cast<const char *const *>(attributes);
        // Without entity substitution the parser hands an "&amp;" in an attribute over as
        // "&#38;", and every "&#38;" it hands over stands for one "&".
        bool escaped = false;
        for (const char *const *pair = pairs; pair && pair[0] && !escaped; pair += 2)
            escaped = pair[1] && std::strstr(pair[1], "&#38;");
        if (!escaped) {
            handlerOf(context)->startElement(text(name), pairs);
            return;
        }
        std::vector<std::string> values;
        std::vector<const char *> unescaped;
        for (const char *const *pair = pairs; pair[0]; pair += 2) {
            std::string value;
            for (const char *at = pair[1] ? pair[1] : ""; *at;) {
                const bool ampersand = std::strncmp(at, "&#38;", 5) == 0;
                value += *at;
                at += ampersand ? 5 : 1;
            }
            values.push_back(std::move(value));
        }
        std::size_t index = 0;
        for (const char *const *pair = pairs; pair[0]; pair += 2) {
            unescaped.push_back(pair[0]);
            unescaped.push_back(values[index++].c_str());
        }
        unescaped.push_back(nullptr);
        handlerOf(context)->startElement(text(name), unescaped.data());
    };
    sax.endElement = [](void *context, const xmlChar *) { handlerOf(context)->endElement(); };
    sax.characters = [](void *context, const xmlChar *value, int length) {
        handlerOf(context)->characters(text(value), length);
    };
    sax.cdataBlock = [](void *context, const xmlChar *value, int length) {
        handlerOf(context)->cdata(text(value), length);
    };
    sax.comment = [](void *context, const xmlChar *value) { handlerOf(context)->comment(text(value)); };
    sax.processingInstruction = [](void *context, const xmlChar *target, const xmlChar *data) {
        handlerOf(context)->processingInstruction(text(target), data ? text(data) : "");
    };
    return sax;
}

} // namespace

bool readXmlEvents(const QString &fileName, XmlEventHandler &handler, XmlReadError *error)
{
    const auto fail = [error](const QString &why, int line) {
        if (error)
            *error = {why, line};
        return false;
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString(), 0);

    xmlSAXHandler sax = eventSax();
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (!context)
        return fail(QStringLiteral("out of memory"), 0);
    context->_private = &handler;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);

    constexpr qint64 pieceSize = 1 << 18;
    QByteArray piece(pieceSize, Qt::Uninitialized);
    bool readFailed = false;
    bool parsed = true;
    for (;;) {
        const qint64 got = file.read(piece.data(), pieceSize);
        if (got < 0) {
            readFailed = true;
            break;
        }
        const bool last = got == 0;
        if (xmlParseChunk(context, piece.constData(), int(got), last ? 1 : 0) != 0 || !context->wellFormed) {
            parsed = false;
            break;
        }
        if (last)
            break;
    }
    bool ok = true;
    if (readFailed) {
        ok = fail(file.errorString(), 0);
    } else if (!parsed || !context->wellFormed) {
        const xmlError *why = xmlCtxtGetLastError(context);
        ok = fail(why && why->message ? QString::fromUtf8(why->message).trimmed()
                                      : QStringLiteral("not a well-formed XML document"),
                  why ? why->line : 0);
    }
    xmlFreeParserCtxt(context);
    return ok;
}

} // namespace platform
