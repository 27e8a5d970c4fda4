#include "plugins/resultxml.h"

#include "routines/textroutines.h"
#include "platform/cp1252.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace results {

namespace {

constexpr const char *MultiResultName = "Multi_Decoder_Result";
constexpr const char *RequestAddInfoName = "JQT_RequestAddInfo";
constexpr const char *RequestInputDataName = "JQT_RequestInputData";
// Matched only in capitals.
constexpr const char *InformationName = "JQT_INFORMATION";
constexpr const char *DummyTagName = "dummy_tag_inserted_by_qv";
// Up to this many top-level rows every message is built at load time.
constexpr std::uint32_t EagerBuildLimit = 100;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isWhitespaceOnly(const std::string &Text)
{
    return std::all_of(Text.begin(), Text.end(), isBlank);
}

constexpr QByteArrayView Blank(" ");
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// A byte-order mark or an encoding declaration tells the parser how to read the bytes; text
// without either that is not UTF-8 is read in the suite's 8-bit code page.
QByteArray withUndeclaredAsUtf8(const QByteArray &Xml)
{
    const bool marked = Xml.startsWith(Utf8Bom) || Xml.startsWith("\xFE\xFF") || Xml.startsWith("\xFF\xFE") ||
                        !DeclaredEncoding(Xml).isEmpty();
    return marked || QByteArrayView(Xml).isValidUtf8() ? Xml : platform::cp1252ToUtf8(Xml);
}

} // namespace

// Builds a ResultDocument from libxml2's SAX2 events.
class ResultParser
{
public:
    explicit ResultParser(ResultDocument &Doc) : m_doc(Doc) {}

    static void StartElement(void *Context, const xmlChar *LocalName, const xmlChar *Prefix, const xmlChar *,
                             int, const xmlChar **, int AttributeCount, int, const xmlChar **Attributes)
    {
        auto *self = static_cast<ResultParser *>(Context);
        self->FlushText(false);
        QByteArray name = Prefix ? QByteArray(reinterpret_cast<const char *>(Prefix)) + ':' : QByteArray();
        name += reinterpret_cast<const char *>(LocalName);
        ResultNode node;
        node.kind = ResultNode::Element;
        node.name = self->NameIndex(name);
        for (int i = 0; i < AttributeCount; ++i) {
            const xmlChar **attribute = Attributes + 5 * i;
            if (attribute[1]) // a prefixed attribute is not one of ours
                continue;
            const char *attrName = reinterpret_cast<const char *>(attribute[0]);
            const char *begin = reinterpret_cast<const char *>(attribute[3]);
            // The SAX2 reader hands a literal "&" in a value on as "&#38;".
            QByteArray text(begin, qsizetype(attribute[4] - attribute[3]));
            if (text.contains("&#38;"))
                text.replace("&#38;", "&");
            const TextRef value = self->m_doc.Store(text.constData(), std::size_t(text.size()));
            if (std::strcmp(attrName, "pos") == 0) {
                node.hasPos = true;
                node.pos = value;
            } else if (std::strcmp(attrName, "datlen") == 0) {
                node.hasDatLen = true;
                node.datLen = value;
            } else if (std::strcmp(attrName, "dr") == 0) {
                node.hasDr = true;
                node.dr = value;
            }
        }
        const std::uint32_t index = self->Append(node);
        self->m_open.push_back(index);
        self->m_lastChild.push_back(None);
    }

    static void EndElement(void *Context, const xmlChar *, const xmlChar *, const xmlChar *)
    {
        auto *self = static_cast<ResultParser *>(Context);
        self->FlushText(true);
        self->m_open.pop_back();
        self->m_lastChild.pop_back();
    }

    static void Characters(void *Context, const xmlChar *Text, int Length)
    {
        auto *self = static_cast<ResultParser *>(Context);
        if (!self->m_open.empty())
            self->m_pending.append(reinterpret_cast<const char *>(Text), std::size_t(Length));
    }

    static void CDataBlock(void *Context, const xmlChar *Text, int Length)
    {
        auto *self = static_cast<ResultParser *>(Context);
        if (self->m_open.empty())
            return;
        self->FlushText(false);
        ResultNode node;
        node.kind = ResultNode::CData;
        // A CDATA value is only ever shown without its control characters.
        const QByteArray clean = RemoveControlChars(QByteArray(reinterpret_cast<const char *>(Text), Length));
        node.text = self->m_doc.Store(clean.constData(), std::size_t(clean.size()));
        self->Append(node);
    }

    static void Error(void *Context, xmlError *Error)
    {
        auto *self = static_cast<ResultParser *>(Context);
        if (self->m_error.isEmpty() && Error && Error->message)
            self->m_error = QString::fromUtf8(Error->message).simplified() + QStringLiteral(" (line ") +
                            QString::number(Error->line) + QLatin1Char(')');
    }

    QString ErrorText() const { return m_error; }

private:
    // Text gathered since the last node becomes a text node, unless it is whitespace between
    // elements (it is kept when it is the element's whole content).
    void FlushText(bool ElementEnds)
    {
        if (m_pending.empty())
            return;
        const bool keep = !isWhitespaceOnly(m_pending) || (ElementEnds && m_lastChild.back() == None);
        if (keep) {
            ResultNode node;
            node.kind = ResultNode::Text;
            node.text = m_doc.Store(m_pending.data(), m_pending.size());
            Append(node);
        }
        m_pending.clear();
    }

    std::uint32_t Append(ResultNode Node)
    {
        const auto index = std::uint32_t(m_doc.m_nodes.size());
        if (!m_open.empty()) {
            std::uint32_t &last = m_lastChild.back();
            if (last == None)
                m_doc.m_nodes[m_open.back()].firstChild = index;
            else
                m_doc.m_nodes[last].nextSibling = index;
            last = index;
        }
        m_doc.m_nodes.push_back(Node);
        return index;
    }

    std::uint32_t NameIndex(const QByteArray &Name)
    {
        const auto found = m_nameIndex.find(Name.toStdString());
        if (found != m_nameIndex.end())
            return found->second;
        const auto index = std::uint32_t(m_doc.m_names.size());
        m_doc.m_names.push_back(Name);
        m_nameIndex.emplace(Name.toStdString(), index);
        return index;
    }

    ResultDocument &m_doc;
    std::vector<std::uint32_t> m_open;      // elements from the root to the current one
    std::vector<std::uint32_t> m_lastChild; // the last child node of each open element
    std::string m_pending;
    std::unordered_map<std::string, std::uint32_t> m_nameIndex;
    QString m_error;
};

std::optional<ResultDocument> ResultDocument::Parse(const QByteArray &Bytes, QString *Error)
{
    // The parser honours a declared encoding itself.
    const QByteArray Xml = withUndeclaredAsUtf8(Bytes);
    // Texts are stored with 32-bit offsets.
    if (std::uint64_t(Xml.size()) >= 0xFFFFFFFFull / 2) {
        if (Error)
            *Error = QStringLiteral("result too large");
        return std::nullopt;
    }
    ResultDocument doc;
    // Every node begins with "<" or follows one, so this bounds the node count.
    // Pages of the reserve that are never written take no memory.
    doc.m_nodes.reserve(std::size_t(std::count(Xml.begin(), Xml.end(), '<')));
    doc.m_text.reserve(std::size_t(Xml.size()));
    ResultParser parser(doc);
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &ResultParser::StartElement;
    handler.endElementNs = &ResultParser::EndElement;
    handler.characters = &ResultParser::Characters;
    handler.cdataBlock = &ResultParser::CDataBlock;
    handler.serror = &ResultParser::Error;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, &parser, nullptr, 0, nullptr);
    if (!context) {
        if (Error)
            *Error = QStringLiteral("no XML parser");
        return std::nullopt;
    }
    // Results come from plug-ins: never the network, never external entities.
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_HUGE);
    constexpr qsizetype chunk = 1 << 26;
    int status = 0;
    for (qsizetype at = 0; status == 0 && at < Xml.size(); at += chunk)
        status = xmlParseChunk(context, Xml.constData() + at, int(std::min(chunk, Xml.size() - at)), 0);
    if (status == 0)
        status = xmlParseChunk(context, nullptr, 0, 1);
    const bool wellFormed = context->wellFormed && status == 0 && !doc.m_nodes.empty();
    xmlFreeParserCtxt(context);
    if (!wellFormed) {
        if (Error)
            *Error = parser.ErrorText().isEmpty() ? QStringLiteral("not well-formed XML") : parser.ErrorText();
        return std::nullopt;
    }
    return doc;
}

TextRef ResultDocument::Store(const char *Data, std::size_t Length)
{
    const TextRef ref{std::uint32_t(m_text.size()), std::uint32_t(Length)};
    m_text.append(Data, Length);
    return ref;
}

QByteArray ResultDocument::Name(std::uint32_t Index) const
{
    const ResultNode &node = m_nodes[Index];
    return node.kind == ResultNode::Element ? m_names[node.name] : QByteArray();
}

bool ResultDocument::NameIs(std::uint32_t Index, const char *Name) const
{
    const ResultNode &node = m_nodes[Index];
    return node.kind == ResultNode::Element && m_names[node.name] == Name;
}

bool ResultDocument::NameIsNoCase(std::uint32_t Index, const char *Name) const
{
    const ResultNode &node = m_nodes[Index];
    return node.kind == ResultNode::Element && m_names[node.name].compare(Name, Qt::CaseInsensitive) == 0;
}

bool ResultDocument::HasExactlyOneChild(std::uint32_t Index) const
{
    const std::uint32_t first = m_nodes[Index].firstChild;
    return first != None && m_nodes[first].nextSibling == None;
}

void ResultDocument::SetPos(std::uint32_t Index, TextRef Pos)
{
    m_nodes[Index].hasPos = true;
    m_nodes[Index].pos = Pos;
}

void ResultDocument::SetDatLen(std::uint32_t Index, const QByteArray &Value)
{
    m_nodes[Index].hasDatLen = true;
    m_nodes[Index].datLen = Store(Value.constData(), std::size_t(Value.size()));
}

std::size_t ResultDocument::MemoryBytes() const
{
    std::size_t names = 0;
    for (const QByteArray &name : m_names)
        names += std::size_t(name.capacity()) + sizeof(QByteArray);
    return m_nodes.capacity() * sizeof(ResultNode) + m_text.capacity() + names;
}

// ---- Attribute readers ----

QByteArray PosText(const ResultDocument &Doc, std::uint32_t Node)
{
    if (Node == None || !Doc.Node(Node).hasPos)
        return {};
    return Doc.Text(Doc.Node(Node).pos);
}

std::int32_t DatLen(const ResultDocument &Doc, std::uint32_t Node)
{
    if (Node == None || !Doc.Node(Node).hasDatLen)
        return 0;
    const QByteArray text = Doc.Text(Doc.Node(Node).datLen);
    if (!IsInteger(text))
        return 0;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Derived lengths are written unsigned; they read back as the same 32 bits.
    return ok && value >= -0x80000000LL && value <= 0xFFFFFFFFLL ? std::int32_t(std::uint32_t(value)) : 0;
}

QByteArrayView DrText(const ResultDocument &Doc, std::uint32_t Node)
{
    if (Node == None || !Doc.Node(Node).hasDr)
        return Blank;
    return Doc.TextView(Doc.Node(Node).dr);
}

QByteArray ParamName(const ResultDocument &Doc, std::uint32_t Node)
{
    if (Node == None)
        return {};
    if (Doc.NameIs(Node, DummyTagName))
        return QByteArrayLiteral("NULL");
    return Doc.Name(Node);
}

QByteArrayView ValueText(const ResultDocument &Doc, std::uint32_t Node)
{
    if (Node == None)
        return Blank;
    const std::uint32_t first = Doc.Node(Node).firstChild;
    if (first == None)
        return Blank;
    const ResultNode &child = Doc.Node(first);
    if (child.kind == ResultNode::Text || child.kind == ResultNode::CData)
        return Doc.TextView(child.text);
    return Blank;
}

QByteArray DeclaredEncoding(QByteArrayView Xml)
{
    if (Xml.startsWith(Utf8Bom))
        Xml = Xml.sliced(3);
    if (!Xml.startsWith("<?xml") || Xml.size() < 6 || !isBlank(Xml[5]))
        return {};
    const qsizetype end = Xml.indexOf("?>");
    const QByteArrayView declaration = Xml.first(end < 0 ? Xml.size() : end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return {};
    qsizetype at = key + 8;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && isBlank(declaration[at]))
            ++at;
    };
    skipBlanks();
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    skipBlanks();
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const char quote = declaration[at++];
    const qsizetype close = declaration.indexOf(quote, at);
    return close < 0 ? QByteArray() : declaration.sliced(at, close - at).toByteArray();
}

QByteArray ResultTextAsUtf8(const QByteArray &Xml)
{
    const QByteArray encoding = DeclaredEncoding(Xml);
    if (encoding.isEmpty())
        return withUndeclaredAsUtf8(Xml);
    // A byte-order mark says UTF-8 whatever the declaration names.
    if (Xml.startsWith(Utf8Bom) || encoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
        return Xml;
    // The converter's buffers count in int; a text that could outgrow them stays as it is.
    xmlCharEncodingHandlerPtr handler =
        Xml.size() < (1 << 29) ? xmlFindCharEncodingHandler(encoding.constData()) : nullptr;
    if (!handler)
        return Xml;
    xmlBufferPtr in = xmlBufferCreateSize(std::size_t(Xml.size()) + 1);
    xmlBufferPtr out = xmlBufferCreateSize(std::size_t(Xml.size()) * 2 + 64);
    QByteArray converted = Xml;
    if (in && out && xmlBufferAdd(in, reinterpret_cast<const xmlChar *>(Xml.constData()), int(Xml.size())) == 0 &&
        xmlCharEncInFunc(handler, out, in) >= 0)
        converted = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(out)), xmlBufferLength(out));
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(handler);
    return converted;
}

QString CutNote(qsizetype Length, bool OwnLine)
{
    return (OwnLine ? QStringLiteral("...\n[cut: %1 bytes]") : QStringLiteral(" ...[cut: %1 bytes]")).arg(Length);
}

QByteArrayView Utf8Prefix(QByteArrayView Text, qsizetype Limit)
{
    if (Text.size() <= Limit)
        return Text;
    qsizetype end = std::max<qsizetype>(0, Limit);
    // Back off continuation bytes, so the cut falls before a character's first byte.
    while (end > 0 && (std::uint8_t(Text[end]) & 0xC0) == 0x80)
        --end;
    return Text.first(end);
}

QByteArray WithLongLinesCut(QByteArrayView Text, qsizetype Limit)
{
    QByteArray shown;
    shown.reserve(std::min(Text.size(), qsizetype(64) << 20));
    for (qsizetype start = 0; start < Text.size();) {
        const qsizetype lineEnd = Text.indexOf('\n', start);
        const qsizetype end = lineEnd < 0 ? Text.size() : lineEnd;
        const QByteArrayView line = Text.sliced(start, end - start);
        if (line.size() <= Limit)
            shown.append(line);
        else
            shown.append(Utf8Prefix(line, Limit)).append(CutNote(line.size()).toUtf8());
        if (lineEnd >= 0)
            shown.append('\n');
        start = end + 1;
    }
    return shown;
}

QString ShownText(QByteArrayView Text, qsizetype Limit, bool NoteOnOwnLine)
{
    if (Text.size() <= Limit)
        return QString::fromUtf8(Text);
    return QString::fromUtf8(Utf8Prefix(Text, Limit)) + CutNote(Text.size(), NoteOnOwnLine);
}

std::optional<std::int32_t> PosByte(const QByteArray &Pos)
{
    const qsizetype dot = Pos.indexOf('.');
    if (dot < 0)
        return std::nullopt;
    const QByteArray bytePart = Pos.left(dot);
    if (!IsInteger(bytePart))
        return std::nullopt;
    bool ok = false;
    const int value = bytePart.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> PosBit(const QByteArray &Pos)
{
    const qsizetype dot = Pos.indexOf('.');
    if (dot < 0 || dot + 1 >= Pos.size())
        return std::nullopt;
    const char c = Pos[dot + 1];
    if (c < '0' || c > '9')
        return std::nullopt;
    return c - '0';
}

std::uint32_t ByteSpan(std::int32_t DatLenBits, int Bit)
{
    const auto bits = std::uint32_t(DatLenBits);
    std::uint32_t span = bits / 8;
    const std::uint32_t rest = bits % 8;
    if (rest >= 1) {
        ++span;
        if (Bit >= 1 && rest + std::uint32_t(Bit) >= 9)
            ++span;
    }
    return span == 0 ? 1 : span;
}

QByteArray LenText(std::int32_t DatLenBits)
{
    const auto bits = std::uint32_t(DatLenBits);
    return QByteArray::number(bits >> 3) + '.' + QByteArray::number(bits & 7);
}

// ---- Row tree ----

std::optional<ResultTree> ResultTree::Load(const QByteArray &Xml, std::int32_t RowCount, QString *Error)
{
    std::optional<ResultDocument> doc = ResultDocument::Parse(Xml, Error);
    if (!doc)
        return std::nullopt;
    ResultTree tree(std::move(*doc));
    if (!tree.BuildTree(std::max(0, RowCount), Error))
        return std::nullopt;
    return tree;
}

bool ResultTree::BuildTree(std::int32_t RowCount, QString *Error)
{
    m_topCount = std::uint32_t(RowCount);
    m_rows.assign(m_topCount, ResultRow{});
    for (std::uint32_t i = 0; i < m_topCount; ++i)
        m_rows[i].indexInParent = i;
    m_lastAddedRow = None;
    m_allBuilt = false;

    std::uint32_t result = m_doc.Root();
    if (m_doc.NameIs(result, MultiResultName))
        result = m_doc.Node(result).firstChild;
    std::uint32_t inputElem = None, lastRow = None, filled = 0;
    // An input-data element is given only to a message of its own result, so that in joined
    // results one result's bytes never land on another's row.
    std::int32_t inputResult = -1, lastRowResult = -1, resultIndex = 0;
    bool rowsFull = false;
    for (; result != None; result = m_doc.Node(result).nextSibling, ++resultIndex) {
        // A result's input data that came last reaches its message when another result follows.
        if (inputElem != None && lastRow != None && inputResult == lastRowResult)
            m_rows[lastRow].inputData = inputElem;
        for (std::uint32_t c = m_doc.Node(result).firstChild; c != None; c = m_doc.Node(c).nextSibling) {
            bool message = true;
            if (m_doc.NameIsNoCase(c, RequestAddInfoName)) {
                message = false;
            } else if (m_doc.NameIsNoCase(c, RequestInputDataName)) {
                message = false;
                inputElem = c;
                inputResult = resultIndex;
            } else if (m_doc.NameIs(c, InformationName)) {
                message = false; // the pre-processor's information is not shown here
            }
            if (inputElem != None && lastRow != None && inputResult == lastRowResult)
                m_rows[lastRow].inputData = inputElem;
            if (!message || rowsFull)
                continue;
            const std::uint32_t shown = m_doc.HasExactlyOneChild(c) ? m_doc.Node(c).firstChild : c;
            if (filled >= m_topCount) {
                rowsFull = true; // a message beyond the last row is not shown
                lastRow = None;
                continue;
            }
            lastRow = filled++;
            lastRowResult = resultIndex;
            ResultRow &row = m_rows[lastRow];
            row.resultNo = std::int32_t(filled);
            row.node = shown;
            if (m_doc.Node(shown).hasPos) {
                const std::optional<std::int32_t> byte = PosByte(PosText(m_doc, shown));
                if (!byte) {
                    if (Error)
                        *Error = QStringLiteral("unreadable pos of message ") + QString::fromUtf8(m_doc.Name(shown));
                    return false;
                }
                row.bytePos = *byte;
            }
        }
    }
    if (m_topCount <= EagerBuildLimit)
        BuildAllRows();
    return true;
}

bool ResultTree::BuildAllRows()
{
    if (m_allBuilt)
        return true;
    bool ok = true;
    for (std::uint32_t r = 0; r < m_topCount; ++r)
        ok = PopulateRow(r) && ok;
    m_allBuilt = true;
    return ok;
}

bool ResultTree::MayHaveChildren(std::uint32_t Row) const
{
    const ResultRow &row = m_rows[Row];
    if (row.built)
        return row.childCount > 0;
    if (row.node == None)
        return false;
    const std::uint32_t first = m_doc.Node(row.node).firstChild;
    return first != None && m_doc.Node(first).kind == ResultNode::Element;
}

std::uint32_t ResultTree::Child(std::uint32_t Row, std::uint32_t N) const
{
    return m_childIndex[m_rows[Row].childBegin + N];
}

std::uint32_t ResultTree::AddRow(std::uint32_t Node, std::uint32_t Parent, std::int32_t ResultNo)
{
    ResultRow row;
    row.node = Node;
    row.parent = Parent;
    row.resultNo = ResultNo;
    row.built = true;
    m_rows.push_back(row);
    return std::uint32_t(m_rows.size() - 1);
}

bool ResultTree::PopulateRow(std::uint32_t Row)
{
    if (m_rows[Row].built)
        return true;
    bool ok = true;
    if (m_rows[Row].node != None)
        ok = AddChildRows(m_rows[Row].node, Row, m_rows[Row].resultNo);
    m_rows[Row].built = true;
    if (ok)
        DeriveMessageDatLen(Row);
    return ok;
}

bool ResultTree::AddChildRows(std::uint32_t Element, std::uint32_t ParentRow, std::int32_t ResultNo)
{
    std::vector<std::uint32_t> children;
    bool ok = true;
    for (std::uint32_t c = m_doc.Node(Element).firstChild; c != None; c = m_doc.Node(c).nextSibling) {
        const ResultNode &node = m_doc.Node(c);
        if (node.kind != ResultNode::Element)
            break; // an element whose content is text has no child rows
        const std::uint32_t row = AddRow(c, ParentRow, ResultNo);
        m_rows[row].indexInParent = std::uint32_t(children.size());
        children.push_back(row);
        m_lastAddedRow = row;
        if (node.hasPos) {
            const QByteArray pos = PosText(m_doc, c);
            const std::optional<std::int32_t> byte = PosByte(pos);
            if (!byte) {
                ok = false;
                break;
            }
            m_rows[row].bytePos = *byte;
            // Ancestors without a "pos" take this one, up to the message's row.
            for (std::uint32_t up = ParentRow; up != None; up = m_rows[up].parent) {
                const std::uint32_t e = m_rows[up].node;
                if (m_doc.Node(e).hasPos || e == m_doc.Root())
                    break;
                m_doc.SetPos(e, node.pos);
                m_rows[up].bytePos = *byte;
            }
        }
        if (m_doc.HasChildren(c) && !AddChildRows(c, row, ResultNo)) {
            ok = false;
            break;
        }
        if (!m_doc.Node(c).hasDatLen && !DeriveFieldDatLen(row)) {
            ok = false;
            break;
        }
    }
    m_rows[ParentRow].childBegin = std::uint32_t(m_childIndex.size());
    m_rows[ParentRow].childCount = std::uint32_t(children.size());
    m_childIndex.insert(m_childIndex.end(), children.begin(), children.end());
    if (!ok) {
        m_rows[ParentRow].cut = true;
        m_hasCutRows = true;
    }
    return ok;
}

// A field's length reaches to the end of the row made last (its last descendant, or itself).
bool ResultTree::DeriveFieldDatLen(std::uint32_t Row)
{
    const std::uint32_t last = m_lastAddedRow;
    const std::uint32_t lastNode = m_rows[last].node;
    if (!m_doc.Node(lastNode).hasPos) {
        m_doc.SetDatLen(m_rows[Row].node, "0");
        return true;
    }
    const QByteArray pos = PosText(m_doc, lastNode);
    const std::optional<std::int32_t> byte = PosByte(pos);
    const std::optional<int> bit = PosBit(pos);
    if (!byte || !bit)
        return false;
    const std::uint32_t bits = 8u * std::uint32_t(*byte) + std::uint32_t(*bit) + std::uint32_t(DatLen(m_doc, lastNode)) -
                               8u * std::uint32_t(m_rows[Row].bytePos);
    m_doc.SetDatLen(m_rows[Row].node, QByteArray::number(bits));
    return true;
}

void ResultTree::DeriveMessageDatLen(std::uint32_t Row)
{
    const std::uint32_t node = m_rows[Row].node;
    if (node == None || m_lastAddedRow == None || m_doc.Node(node).hasDatLen ||
        m_doc.Node(node).kind != ResultNode::Element)
        return;
    const ResultRow &last = m_rows[m_lastAddedRow];
    if (!m_doc.Node(last.node).hasPos) {
        m_doc.SetDatLen(node, "0");
        return;
    }
    const std::uint32_t bits = 8u * std::uint32_t(last.bytePos) + std::uint32_t(DatLen(m_doc, last.node));
    m_doc.SetDatLen(node, QByteArray::number(bits));
}

std::uint32_t ResultTree::NextRow(std::uint32_t Row) const
{
    if (m_rows[Row].childCount > 0)
        return Child(Row, 0);
    for (std::uint32_t r = Row; r != None; r = m_rows[r].parent) {
        const std::uint32_t parent = m_rows[r].parent;
        const std::uint32_t siblings = parent == None ? m_topCount : m_rows[parent].childCount;
        const std::uint32_t next = m_rows[r].indexInParent + 1;
        if (next < siblings)
            return parent == None ? next : Child(parent, next);
    }
    return None;
}

std::uint32_t ResultTree::PreviousRow(std::uint32_t Row) const
{
    const std::uint32_t parent = m_rows[Row].parent;
    const std::uint32_t index = m_rows[Row].indexInParent;
    if (index == 0)
        return parent;
    std::uint32_t r = parent == None ? index - 1 : Child(parent, index - 1);
    while (m_rows[r].childCount > 0)
        r = Child(r, m_rows[r].childCount - 1);
    return r;
}

QString ResultTree::CellText(std::uint32_t Row, int Column) const
{
    const ResultRow &row = m_rows[Row];
    switch (Column) {
    case 0:
        return row.parent == None ? QString::fromLatin1(ZeroPad(QByteArray::number(row.resultNo), 4)) : QString();
    case 1:
        return QString::fromUtf8(ParamName(m_doc, row.node));
    case 2:
        return QString::fromUtf8(PosText(m_doc, row.node));
    case 3:
        return row.built && !row.cut && row.node != None ? QString::fromLatin1(LenText(DatLen(m_doc, row.node)))
                                                         : QString();
    case 4:
        return row.node == None ? QString() : ShownText(ValueText(m_doc, row.node), CellTextLimit);
    case 5:
        return row.node == None ? QString() : ShownText(DrText(m_doc, row.node), CellTextLimit);
    default:
        return {};
    }
}

QByteArray ResultTree::RowInputHex(std::uint32_t Row) const
{
    for (std::uint32_t r = Row; r != None; r = m_rows[r].parent) {
        const std::uint32_t input = m_rows[r].inputData;
        if (input == None)
            continue;
        const std::uint32_t first = m_doc.Node(input).firstChild;
        if (first == None || m_doc.Node(first).kind == ResultNode::Element)
            return {};
        return NormalizeHexText(m_doc.Text(m_doc.Node(first).text));
    }
    return {};
}

std::size_t ResultTree::MemoryBytes() const
{
    return m_doc.MemoryBytes() + m_rows.capacity() * sizeof(ResultRow) + m_childIndex.capacity() * sizeof(std::uint32_t);
}

} // namespace results
