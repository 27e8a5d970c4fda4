#pragma once
// A small owner of an XML document (libxml2 below): parse a file, walk its nodes, build elements
// that hold one text node, and write the document to a file through a temporary file and a rename.
#include <QByteArray>
#include <QString>

#include <optional>

struct _xmlDoc;
struct _xmlNode;

namespace platform {

// A node of an XmlDocument; it does not own the node and is valid while its document lives.
// A null node answers every question with "nothing".
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(_xmlNode *node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool isElement() const;
    // Element name; empty for any other node.
    QString name() const;
    bool hasName(const char *name) const;

    XmlNode firstChild() const;  // any kind of node
    XmlNode nextSibling() const; // any kind of node
    // The first child or following sibling element, of that exact name when one is given.
    XmlNode firstChildElement(const char *name = nullptr) const;
    XmlNode nextSiblingElement(const char *name = nullptr) const;
    // The content of a text, CDATA or comment node; empty for an element.
    QString value() const;

    // Builders for elements; both return the new element (null on a null node).
    XmlNode appendElement(const char *name);
    // An element whose only child is one text node holding Text; empty text gives no child.
    XmlNode appendTextElement(const char *name, const QString &text);

    friend bool operator==(const XmlNode &, const XmlNode &) = default;

private:
    _xmlNode *m_node = nullptr;
};

class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&other) noexcept;
    XmlDocument &operator=(XmlDocument &&other) noexcept;
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // Parses a file; nothing when it cannot be read or is not well-formed (Error then says why).
    // Whitespace-only text between elements is dropped, so positional readers see only the
    // elements and comments; a whitespace text that is an element's whole content is kept.
    // No network access, no external entities.
    static std::optional<XmlDocument> parseFile(const QString &fileName, QString *error = nullptr);
    static std::optional<XmlDocument> parseBytes(const QByteArray &bytes, QString *error = nullptr);

    XmlNode documentElement() const;
    // Makes a new root element named Name, replacing any root there was.
    XmlNode createRoot(const char *name);

    // The document as UTF-8 text with an XML declaration, indented.
    QByteArray toBytes() const;
    // Writes toBytes() to a temporary file beside FileName and renames it over FileName; on
    // failure FileName is untouched and Error says why.
    bool saveFile(const QString &fileName, QString *error = nullptr) const;

private:
    explicit XmlDocument(_xmlDoc *doc) : m_doc(doc) {}
    _xmlDoc *m_doc = nullptr;
};

// Receives a document's nodes in document order while it is parsed, for readers that keep their own
// compact form of files too large for a full document. Texts are UTF-8 and valid only during the call.
class XmlEventHandler
{
public:
    virtual ~XmlEventHandler() = default;
    // Name as written (with its prefix); Attributes holds name and value pairs in document order,
    // namespace declarations among them, and ends with a null pointer (or is null when there are none).
    virtual void startElement(const char *name, const char *const *attributes) = 0;
    virtual void endElement() = 0;
    // Character data may come in several pieces; each CDATA section comes in pieces of its own.
    virtual void characters(const char *text, int length) = 0;
    virtual void cdata(const char *text, int length) = 0;
    virtual void comment(const char *text) = 0;
    virtual void processingInstruction(const char *target, const char *data) = 0;
};

struct XmlReadError
{
    QString message; // the parser's own words, or why the file could not be read
    int line = 0;    // 1-based line of the fault; 0 when it lies in no line (unreadable file)
};

// Parses a file in pieces and reports its nodes to Handler. False with Error when the file cannot be
// read or is not well-formed; the handler may have seen part of the document by then and is
// expected to discard it. No network access, no external entities.
bool readXmlEvents(const QString &fileName, XmlEventHandler &handler, XmlReadError *error = nullptr);

} // namespace platform
