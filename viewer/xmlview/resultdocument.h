#pragma once
// A loaded XML file in a compact form: every node in document order in one array, attribute pairs
// in another, texts in one buffer, names interned. It holds far less than a full DOM, so a result
// file of a hundred megabytes stays within a few times its size.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xmlview {

using NodeId = std::uint32_t;
inline constexpr NodeId NoNode = 0xffffffffu;

enum class NodeKind : std::uint8_t { Element, Text, CData, Comment, ProcessingInstruction };

struct LoadError
{
    QString message;
    int line = 0;
};

class ResultDocument
{
public:
    // Reads and parses a file; the parser's message and line when it cannot.
    static std::optional<ResultDocument> load(const QString &fileName, LoadError *error = nullptr);

    NodeId documentElement() const { return m_nodes.empty() ? NoNode : 0; }
    std::size_t nodeCount() const { return m_nodes.size(); }
    std::size_t attributeTotal() const { return m_attributes.size(); }
    // The deepest nesting of elements: 1 for a lone root element.
    std::size_t maxDepth() const { return m_maxDepth; }

    NodeKind kind(NodeId node) const { return m_nodes[node].kind; }
    bool isElement(NodeId node) const { return kind(node) == NodeKind::Element; }
    NodeId parent(NodeId node) const { return m_nodes[node].parent; }
    std::uint32_t childCount(NodeId node) const;
    NodeId child(NodeId node, std::uint32_t index) const;
    NodeId firstChild(NodeId node) const { return childCount(node) ? child(node, 0) : NoNode; }
    // The element children that stand before an element's first text child, the ones a tree
    // shows below it; an element child's place among them.
    std::uint32_t elementRowCount(NodeId element) const { return isElement(element) ? m_nodes[element].rowCount : 0; }
    NodeId elementRow(NodeId element, std::uint32_t index) const;
    std::uint32_t elementRowIndex(NodeId child) const;
    // The first id after Node's descendants: ids follow document order, so a subtree is the ids
    // from its own up to this one.
    NodeId subtreeEnd(NodeId node) const;
    // The place of Node among its parent's children.
    std::uint32_t indexInParent(NodeId node) const;
    NodeId nextSibling(NodeId node) const;
    NodeId previousSibling(NodeId node) const;

    // The name as a DOM gives it: the element's name with its prefix, "#text", "#cdata-section",
    // "#comment", or a processing instruction's target.
    std::string_view name(NodeId node) const;
    // The interned name: equal names have equal ids.
    std::uint32_t nameId(NodeId node) const;
    std::string_view nameOfId(std::uint32_t id) const { return m_names[id]; }
    std::size_t nameIdCount() const { return m_names.size(); }
    // The content of a text, CDATA, comment or processing-instruction node; empty for an element.
    std::string_view content(NodeId node) const;

    std::uint32_t attributeCount(NodeId element) const;
    std::string_view attributeName(NodeId element, std::uint32_t index) const;
    std::uint32_t attributeNameId(NodeId element, std::uint32_t index) const;
    std::string_view attributeValue(NodeId element, std::uint32_t index) const;
    // The value of the first attribute of that exact name, or nothing.
    std::optional<std::string_view> attribute(NodeId element, std::string_view name) const;
    // Gives the element an attribute; one of that name already there keeps its place.
    void setAttribute(NodeId element, std::string_view name, std::string_view value);

    // Bytes held by the arrays, for the memory figures of the benchmark.
    std::size_t heldBytes() const;

private:
    friend class ResultDocumentBuilder;

    struct Node
    {
        NodeId parent = NoNode;
        std::uint32_t nameOrText = 0; // element: name id; other nodes: offset into m_texts
        std::uint32_t childBegin = 0; // index into m_children
        std::uint32_t childCount = 0;
        std::uint32_t attributeBegin = 0;
        std::uint32_t rowCount = 0;
        std::uint16_t attributeCount = 0;
        NodeKind kind = NodeKind::Element;
        // The element rows are the first rowCount children; otherwise they are kept in m_rows.
        bool rowsLeadChildren = true;
    };
    struct Attribute
    {
        std::uint32_t nameId;
        std::uint32_t valueOffset; // into m_texts
    };

    const Attribute *attributesOf(NodeId element, std::uint32_t *count) const;
    std::string_view textAt(std::uint32_t offset) const;
    std::uint32_t internName(std::string_view name);
    std::uint32_t knownNameId(std::string_view name) const;
    std::uint32_t storeText(std::string_view text);

    std::vector<Node> m_nodes;
    std::size_t m_maxDepth = 0;
    std::vector<NodeId> m_children; // each element's children side by side, in document order
    std::vector<Attribute> m_attributes;
    std::unordered_map<NodeId, std::vector<NodeId>> m_rows; // rows of elements with mixed content
    std::vector<char> m_texts;      // zero-terminated texts (XML text holds no zero character)
    std::deque<std::string> m_names; // a deque keeps the texts in place for the views into them
    std::unordered_map<std::string_view, std::uint32_t> m_nameIds;
    // Attributes given after the load (a computed length), by element.
    std::unordered_map<NodeId, std::vector<Attribute>> m_addedAttributes;
};

} // namespace xmlview
