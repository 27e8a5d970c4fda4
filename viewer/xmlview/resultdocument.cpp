#include "resultdocument.h"

#include "platform/xmldocument.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace xmlview {
namespace {

constexpr std::string_view textName = "#text";
constexpr std::string_view cdataName = "#cdata-section";
constexpr std::string_view commentName = "#comment";

bool isLayoutWhitespace(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

// Turns the parser's events into the compact arrays. Whitespace-only text between nodes is
// dropped, as the layout of a pretty-printed file carries no data; whitespace that is an
// element's whole content is kept.
class ResultDocumentBuilder final : public platform::XmlEventHandler
{
public:
    explicit ResultDocumentBuilder(ResultDocument &document, qint64 fileSize) : m_doc(document)
    {
        for (const std::string_view fixed : {textName, cdataName, commentName})
            m_doc.internName(fixed);
        // Reserved room that is never touched costs no memory; growing would copy the arrays.
        const auto guess = [fileSize](qint64 bytesPerItem) { return std::size_t(fileSize / bytesPerItem + 16); };
        m_doc.m_nodes.reserve(guess(16));
        m_doc.m_children.reserve(guess(16));
        m_doc.m_attributes.reserve(guess(10));
        m_doc.m_texts.reserve(guess(2));
    }

    const QString &fault() const { return m_fault; }

    void startElement(const char *name, const char *const *attributes) override
    {
        if (m_fault.size() || (m_open.empty() && !m_doc.m_nodes.empty()))
            return;
        flushText(false);
        const NodeId id = addNode(NodeKind::Element, m_doc.internName(name));
        ResultDocument::Node &node = m_doc.m_nodes[id];
        node.attributeBegin = std::uint32_t(m_doc.m_attributes.size());
        std::uint32_t count = 0;
        for (const char *const *pair = attributes; pair && pair[0]; pair += 2) {
            if (++count > std::numeric_limits<std::uint16_t>::max()) {
                m_fault = QStringLiteral("an element holds more than 65535 attributes");
                return;
            }
            const std::uint32_t nameId = m_doc.internName(pair[0]);
            m_doc.m_attributes.push_back({nameId, storeValue(pair[1] ? pair[1] : "")});
        }
        m_doc.m_nodes[id].attributeCount = std::uint16_t(count);
        if (m_open.size() == m_childLists.size())
            m_childLists.emplace_back();
        m_childLists[m_open.size()].clear();
        m_open.push_back(id);
        m_doc.m_maxDepth = std::max(m_doc.m_maxDepth, m_open.size());
    }

    void endElement() override
    {
        if (m_fault.size() || m_open.empty())
            return;
        flushText(true);
        const NodeId id = m_open.back();
        std::vector<NodeId> &children = m_childLists[m_open.size() - 1];
        ResultDocument::Node &node = m_doc.m_nodes[id];
        node.childBegin = std::uint32_t(m_doc.m_children.size());
        node.childCount = std::uint32_t(children.size());
        m_doc.m_children.insert(m_doc.m_children.end(), children.begin(), children.end());
        noteRows(id, children);
        m_open.pop_back();
    }

    void characters(const char *text, int length) override
    {
        if (!m_open.empty())
            m_pending.append(text, std::size_t(length));
    }

    void cdata(const char *text, int length) override
    {
        if (m_open.empty() || m_fault.size())
            return;
        flushText(false);
        addNode(NodeKind::CData, storeText({text, std::size_t(length)}));
    }

    void comment(const char *text) override
    {
        if (m_open.empty() || m_fault.size())
            return;
        flushText(false);
        addNode(NodeKind::Comment, storeText(text));
    }

    void processingInstruction(const char *target, const char *data) override
    {
        if (m_open.empty() || m_fault.size())
            return;
        flushText(false);
        m_doc.internName(target);
        const std::uint32_t offset = storeText(target);
        storeText(data); // right behind the target, see content()
        addNode(NodeKind::ProcessingInstruction, offset);
    }

private:
    void noteRows(NodeId id, const std::vector<NodeId> &children)
    {
        std::uint32_t leading = 0;
        std::vector<NodeId> rows;
        bool mixed = false;
        for (const NodeId child : children) {
            const NodeKind kind = m_doc.m_nodes[child].kind;
            if (kind == NodeKind::Text)
                break;
            if (kind != NodeKind::Element)
                mixed = true;
            else if (!mixed)
                ++leading;
            if (kind == NodeKind::Element)
                rows.push_back(child);
        }
        ResultDocument::Node &node = m_doc.m_nodes[id];
        node.rowCount = std::uint32_t(rows.size());
        if (mixed && rows.size() != leading) {
            node.rowsLeadChildren = false;
            m_doc.m_rows.emplace(id, std::move(rows));
        }
    }

    NodeId addNode(NodeKind kind, std::uint32_t nameOrText)
    {
        const NodeId id = NodeId(m_doc.m_nodes.size());
        ResultDocument::Node node;
        node.kind = kind;
        node.nameOrText = nameOrText;
        node.parent = m_open.empty() ? NoNode : m_open.back();
        m_doc.m_nodes.push_back(node);
        if (!m_open.empty())
            m_childLists[m_open.size() - 1].push_back(id);
        return id;
    }

    void flushText(bool atElementEnd)
    {
        if (m_pending.empty())
            return;
        const bool onlyContent = atElementEnd && m_childLists[m_open.size() - 1].empty();
        if (onlyContent || !isLayoutWhitespace(m_pending))
            addNode(NodeKind::Text, storeText(m_pending));
        m_pending.clear();
    }

    std::uint32_t storeText(std::string_view text)
    {
        const std::uint32_t offset = std::uint32_t(m_doc.m_texts.size());
        if (m_doc.m_texts.size() + text.size() + 1 > std::numeric_limits<std::uint32_t>::max()) {
            m_fault = QStringLiteral("the file holds more text than the view can take");
            return 0;
        }
        m_doc.m_texts.insert(m_doc.m_texts.end(), text.begin(), text.end());
        m_doc.m_texts.push_back('\0');
        return offset;
    }

    // Attribute values repeat a lot ("0.0", "8"): short ones are kept once.
    std::uint32_t storeValue(std::string_view value)
    {
        if (value.size() > 15)
            return storeText(value);
        const auto known = m_shortValues.find(std::string(value));
        if (known != m_shortValues.end())
            return known->second;
        const std::uint32_t offset = storeText(value);
        if (m_shortValues.size() < (1u << 16))
            m_shortValues.emplace(std::string(value), offset);
        return offset;
    }

    ResultDocument &m_doc;
    std::vector<NodeId> m_open;
    std::vector<std::vector<NodeId>> m_childLists; // per open element, reused
    std::string m_pending;
    std::unordered_map<std::string, std::uint32_t> m_shortValues;
    QString m_fault;
};

std::optional<ResultDocument> ResultDocument::load(const QString &fileName, LoadError *error)
{
    ResultDocument document;
    ResultDocumentBuilder builder(document, QFileInfo(fileName).size());
    platform::XmlReadError why;
    if (!platform::readXmlEvents(fileName, builder, &why)) {
        if (error)
            *error = {why.message, why.line};
        return std::nullopt;
    }
    if (!builder.fault().isEmpty()) {
        if (error)
            *error = {builder.fault(), 0};
        return std::nullopt;
    }
    return document;
}

std::uint32_t ResultDocument::childCount(NodeId node) const
{
    return m_nodes[node].kind == NodeKind::Element ? m_nodes[node].childCount : 0;
}

NodeId ResultDocument::child(NodeId node, std::uint32_t index) const
{
    return m_children[m_nodes[node].childBegin + index];
}

NodeId ResultDocument::subtreeEnd(NodeId node) const
{
    while (childCount(node) > 0)
        node = child(node, childCount(node) - 1);
    return node + 1;
}

std::uint32_t ResultDocument::indexInParent(NodeId node) const
{
    const NodeId up = parent(node);
    if (up == NoNode)
        return 0;
    // Ids grow in document order, so a parent's children are sorted.
    const auto begin = m_children.begin() + m_nodes[up].childBegin;
    return std::uint32_t(std::lower_bound(begin, begin + m_nodes[up].childCount, node) - begin);
}

NodeId ResultDocument::nextSibling(NodeId node) const
{
    const NodeId up = parent(node);
    if (up == NoNode)
        return NoNode;
    const std::uint32_t next = indexInParent(node) + 1;
    return next < childCount(up) ? child(up, next) : NoNode;
}

NodeId ResultDocument::previousSibling(NodeId node) const
{
    const NodeId up = parent(node);
    if (up == NoNode)
        return NoNode;
    const std::uint32_t index = indexInParent(node);
    return index > 0 ? child(up, index - 1) : NoNode;
}

std::string_view ResultDocument::name(NodeId node) const
{
    switch (kind(node)) {
    case NodeKind::Element:
        return m_names[m_nodes[node].nameOrText];
    case NodeKind::Text:
        return textName;
    case NodeKind::CData:
        return cdataName;
    case NodeKind::Comment:
        return commentName;
    case NodeKind::ProcessingInstruction:
        return textAt(m_nodes[node].nameOrText);
    }
    return {};
}

std::uint32_t ResultDocument::nameId(NodeId node) const
{
    if (isElement(node))
        return m_nodes[node].nameOrText;
    return knownNameId(name(node));
}

std::uint32_t ResultDocument::knownNameId(std::string_view name) const
{
    // Every name of the document was interned while it was read.
    return m_nameIds.at(name);
}

NodeId ResultDocument::elementRow(NodeId element, std::uint32_t index) const
{
    const Node &n = m_nodes[element];
    return n.rowsLeadChildren ? m_children[n.childBegin + index] : m_rows.at(element)[index];
}

std::uint32_t ResultDocument::elementRowIndex(NodeId child) const
{
    const NodeId up = parent(child);
    if (up == NoNode)
        return 0;
    const Node &n = m_nodes[up];
    if (n.rowsLeadChildren)
        return indexInParent(child);
    const std::vector<NodeId> &rows = m_rows.at(up);
    return std::uint32_t(std::lower_bound(rows.begin(), rows.end(), child) - rows.begin());
}

std::string_view ResultDocument::content(NodeId node) const
{
    const Node &n = m_nodes[node];
    switch (n.kind) {
    case NodeKind::Element:
        return {};
    case NodeKind::ProcessingInstruction: {
        const std::string_view target = textAt(n.nameOrText);
        return textAt(n.nameOrText + std::uint32_t(target.size()) + 1);
    }
    default:
        return textAt(n.nameOrText);
    }
}

const ResultDocument::Attribute *ResultDocument::attributesOf(NodeId element, std::uint32_t *count) const
{
    *count = isElement(element) ? m_nodes[element].attributeCount : 0;
    return m_attributes.data() + m_nodes[element].attributeBegin;
}

std::uint32_t ResultDocument::attributeCount(NodeId element) const
{
    std::uint32_t count = 0;
    attributesOf(element, &count);
    if (m_addedAttributes.empty())
        return count;
    const auto added = m_addedAttributes.find(element);
    return count + (added != m_addedAttributes.end() ? std::uint32_t(added->second.size()) : 0);
}

std::uint32_t ResultDocument::attributeNameId(NodeId element, std::uint32_t index) const
{
    std::uint32_t count = 0;
    const Attribute *own = attributesOf(element, &count);
    return index < count ? own[index].nameId : m_addedAttributes.at(element)[index - count].nameId;
}

std::string_view ResultDocument::attributeName(NodeId element, std::uint32_t index) const
{
    return m_names[attributeNameId(element, index)];
}

std::string_view ResultDocument::attributeValue(NodeId element, std::uint32_t index) const
{
    std::uint32_t count = 0;
    const Attribute *own = attributesOf(element, &count);
    return textAt(index < count ? own[index].valueOffset : m_addedAttributes.at(element)[index - count].valueOffset);
}

std::optional<std::string_view> ResultDocument::attribute(NodeId element, std::string_view name) const
{
    const std::uint32_t count = attributeCount(element);
    for (std::uint32_t i = 0; i < count; ++i)
        if (attributeName(element, i) == name)
            return attributeValue(element, i);
    return std::nullopt;
}

void ResultDocument::setAttribute(NodeId element, std::string_view name, std::string_view value)
{
    if (!isElement(element))
        return;
    const std::uint32_t count = attributeCount(element);
    std::uint32_t ownCount = 0;
    Attribute *own = const_cast<Attribute *>(attributesOf(element, &ownCount));
    const std::uint32_t valueOffset = std::uint32_t(m_texts.size());
    m_texts.insert(m_texts.end(), value.begin(), value.end());
    m_texts.push_back('\0');
    for (std::uint32_t i = 0; i < count; ++i) {
        if (attributeName(element, i) != name)
            continue;
        if (i < ownCount)
            own[i].valueOffset = valueOffset;
        else
            m_addedAttributes[element][i - ownCount].valueOffset = valueOffset;
        return;
    }
    m_addedAttributes[element].push_back({internName(name), valueOffset});
}

std::string_view ResultDocument::textAt(std::uint32_t offset) const
{
    return std::string_view(m_texts.data() + offset);
}

std::uint32_t ResultDocument::internName(std::string_view name)
{
    const auto known = m_nameIds.find(name);
    if (known != m_nameIds.end())
        return known->second;
    const std::uint32_t id = std::uint32_t(m_names.size());
    const std::string_view kept = m_names.emplace_back(name);
    m_nameIds.emplace(kept, id);
    return id;
}

std::size_t ResultDocument::heldBytes() const
{
    return m_nodes.size() * sizeof(Node) + m_children.size() * sizeof(NodeId)
           + m_attributes.size() * sizeof(Attribute) + m_texts.size();
}

} // namespace xmlview
