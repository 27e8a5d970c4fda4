#pragma once
// The data behind the XML result view's tree: which XML nodes are its rows, what each column
// shows, when a message's fields are built, and the extra columns a decoder result declares.
// Rows are not copied out of the document: a row is an XML node or an attribute of one.
#include "resultdocument.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace xmlview {

// A row of the tree: an XML node, or attribute Attribute of the element Node.
struct TreeRow
{
    NodeId node = NoNode;
    std::int32_t attribute = -1;

    bool isNull() const { return node == NoNode; }
    bool isAttribute() const { return attribute >= 0; }
    friend bool operator==(const TreeRow &, const TreeRow &) = default;
};

enum Column { ParameterColumn, PosColumn, LenColumn, ValueColumn, NumberColumn, DescriptionColumn, FirstExtraColumn };

struct BuildOptions
{
    bool decoderResultMode = false; // else plain mode: attributes become rows
    bool root = true;
    bool iniTree = true;
    int iniThreshold = 500;
};

enum class BuildFault { None, Unreadable, BadMessagePosition };

class ResultTree
{
public:
    // Replaces what the tree held by the file's rows; on failure the tree is empty and Error holds
    // the parser's message and line (or, for a bad message position, the element's name).
    bool load(const QString &fileName, const BuildOptions &options, LoadError *error = nullptr);
    void clear();

    bool isLoaded() const { return m_document.has_value(); }
    const ResultDocument &document() const { return *m_document; }
    const BuildOptions &options() const { return m_options; }

    int messageCount() const { return int(m_messages.size()); }
    TreeRow message(int index) const { return {m_messages[std::size_t(index)], -1}; }
    bool isMessage(const TreeRow &row) const { return !row.isAttribute() && messageIndex(row.node) >= 0; }
    int messageIndex(NodeId node) const;
    // 1-based number of the message a row belongs to.
    int messageNo(const TreeRow &row) const;
    TreeRow messageOf(const TreeRow &row) const;

    NodeId addInfoNode() const { return m_addInfo; }
    NodeId inputDataNode() const { return m_inputData; }

    // Building the fields of messages on demand. False for a decoder result whose field carries a
    // "pos" without a number before its first "."; the message is then marked built all the same.
    bool isBuilt(int message) const { return m_built[std::size_t(message)]; }
    bool populateMessage(int message);
    bool populateAllMessages(const std::vector<bool> &hiddenMessages = {});
    bool allPopulated() const { return m_allPopulated; }
    // Whether the last build of fields met such a "pos" ("Fatal Initialization Error !").
    bool hadFieldFault() const { return m_fieldFault; }

    // The tree's shape: rows below a row (none below an unbuilt message) and the way up.
    int childCount(const TreeRow &row) const;
    TreeRow child(const TreeRow &row, int index) const;
    TreeRow parent(const TreeRow &row) const; // null for a message
    int rowInParent(const TreeRow &row) const;
    // Whether expanding the row can show rows: true for an unbuilt message with anything below it.
    bool mayHaveChildren(const TreeRow &row) const;
    // The next or previous row in the tree's full order (rows of built messages only); null at the end.
    TreeRow nextInOrder(const TreeRow &row) const;
    TreeRow previousInOrder(const TreeRow &row) const;
    TreeRow lastInOrder() const;

    QString caption(const TreeRow &row) const;
    QString valueText(const TreeRow &row) const;
    QString lengthText(const TreeRow &row) const;
    QString posText(const TreeRow &row) const;
    QString numberText(const TreeRow &row) const;
    QString descriptionText(const TreeRow &row) const;
    QString columnText(const TreeRow &row, int column) const;
    // The name list entry without a trailing "_###", for same-name navigation.
    QString longName(const TreeRow &row) const;
    std::uint32_t nameIndex(const TreeRow &row) const;
    // -1 when the row has no usable "pos".
    int bytePos(const TreeRow &row) const;

    // What the images and colours of column 0 follow.
    enum class Shape { Attribute, Branch, TextLeaf, Empty };
    Shape shape(const TreeRow &row) const;
    // Whether the row has the attribute information the additional-info window shows.
    bool hasAttributeInfo(const TreeRow &row) const;

    // Extra columns: the elements that define them, their values per message (looked up once
    // after the load), whether each has data, and the width hint.
    int extraColumnCount() const { return int(m_extraColumns.size()); }
    QString extraColumnCaption(int column) const;
    QString extraColumnValue(int message, int column) const;
    bool extraColumnHasData(int column) const { return m_extraHasData[std::size_t(column)]; }
    int extraColumnWidthHint(int column) const;

private:
    bool buildMessages();
    void collectExtraColumnValues();
    NodeId extraValueNode(NodeId message, int column) const;
    std::optional<std::string_view> attributeOf(const TreeRow &row, std::string_view name) const;
    QString nodeText(NodeId node) const;

    std::optional<ResultDocument> m_document;
    BuildOptions m_options;
    std::vector<NodeId> m_messages; // ascending: messages follow document order
    std::vector<NodeId> m_messageEnds; // per message, the first id after its subtree
    std::vector<bool> m_built;
    bool m_allPopulated = false;
    bool m_fieldFault = false;
    NodeId m_addInfo = NoNode;
    NodeId m_inputData = NoNode;
    std::vector<NodeId> m_extraColumns;
    std::vector<NodeId> m_extraValues; // message-major: the node that holds each value, or NoNode
    std::vector<bool> m_extraHasData;
};

// "datlen", "lenpos", "WIDTH" and the parts of "pos" count only when they are digits alone.
std::optional<std::int64_t> digitsNumber(std::string_view text);
// The number before the first "." of a "pos"; nothing when there is none.
std::optional<int> positionByte(std::string_view pos);

} // namespace xmlview
