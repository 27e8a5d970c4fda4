#include "resulttree.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <unordered_map>

namespace xmlview {
namespace {

constexpr std::string_view addInfoName = "JQT_RequestAddInfo";
constexpr std::string_view inputDataName = "JQT_RequestInputData";
constexpr std::string_view informationName = "JQT_Information";
constexpr std::string_view preProcessorName = "JQT_PreProcessorAddInfo";
constexpr std::string_view dummyName = "dummy_tag_inserted_by_qv";

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The information elements are recognised only when written all in capitals.
bool isCapitalsOf(std::string_view name, std::string_view constant)
{
    return name.size() == constant.size() && std::equal(name.begin(), name.end(), constant.begin(), [](char x, char y) {
               return x == std::toupper(static_cast<unsigned char>(y));
           });
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString withoutControlCharacters(std::string_view text)
{
    QString result = fromUtf8(text);
    result.removeIf([](QChar c) { return c.unicode() < 32; });
    return result;
}

const QString blank = QStringLiteral(" ");

} // namespace

std::optional<std::int64_t> digitsNumber(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> positionByte(std::string_view pos)
{
    const std::size_t dot = pos.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::int64_t> byte = digitsNumber(pos.substr(0, dot));
    if (!byte || *byte > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*byte);
}

void ResultTree::clear()
{
    m_document.reset();
    m_messages.clear();
    m_messageEnds.clear();
    m_built.clear();
    m_allPopulated = false;
    m_fieldFault = false;
    m_addInfo = m_inputData = NoNode;
    m_extraColumns.clear();
    m_extraValues.clear();
    m_extraHasData.clear();
}

bool ResultTree::load(const QString &fileName, const BuildOptions &options, LoadError *error)
{
    clear();
    m_options = options;
    m_document = ResultDocument::load(fileName, error);
    if (!m_document)
        return false;
    if (!buildMessages()) {
        if (error)
            *error = {QStringLiteral("a message's \"pos\" has no number before its first \".\""), 0};
        clear();
        return false;
    }
    collectExtraColumnValues();
    const bool buildAll = (m_options.iniTree && messageCount() <= m_options.iniThreshold) || messageCount() == 1;
    if (buildAll)
        populateAllMessages();
    return true;
}

bool ResultTree::buildMessages()
{
    const ResultDocument &doc = *m_document;
    const NodeId root = doc.documentElement();
    if (root == NoNode || doc.childCount(root) == 0)
        return true;
    const bool startAtRoot = !m_options.decoderResultMode && m_options.root;
    const bool skipWrappers = m_options.decoderResultMode && !m_options.root;
    const std::uint32_t chainLength = startAtRoot ? 1 : doc.childCount(root);
    for (std::uint32_t i = 0; i < chainLength; ++i) {
        const NodeId n = startAtRoot ? root : doc.child(root, i);
        const std::string_view name = doc.isElement(n) ? doc.name(n) : std::string_view();
        if (doc.isElement(n) && sameLetters(name, addInfoName)) {
            m_addInfo = n;
            continue;
        }
        if (doc.isElement(n) && sameLetters(name, inputDataName)) {
            m_inputData = n;
            continue;
        }
        if (doc.isElement(n) && isCapitalsOf(name, informationName)) {
            if (i == 0) {
                for (std::uint32_t c = 0; c < doc.childCount(n); ++c) {
                    const NodeId holder = doc.child(n, c);
                    if (doc.isElement(holder) && isCapitalsOf(doc.name(holder), preProcessorName)) {
                        for (std::uint32_t k = 0; k < doc.childCount(holder); ++k)
                            m_extraColumns.push_back(doc.child(holder, k));
                        break;
                    }
                }
            }
            continue;
        }
        NodeId shown = n;
        if (skipWrappers && doc.isElement(n) && !doc.attribute(n, "lenpos") && doc.childCount(n) == 1)
            shown = doc.child(n, 0);
        // A decoder result cannot place a message without its byte; any other XML may use "pos"
        // for what it likes, so there it only loses the byte position.
        if (m_options.decoderResultMode) {
            const std::optional<std::string_view> pos = doc.isElement(shown) ? doc.attribute(shown, "pos") : std::nullopt;
            if (pos && !pos->empty() && !positionByte(*pos))
                return false;
        }
        m_messages.push_back(shown);
    }
    m_built.assign(m_messages.size(), false);
    m_messageEnds.reserve(m_messages.size());
    for (const NodeId message : m_messages)
        m_messageEnds.push_back(doc.subtreeEnd(message));
    return true;
}

int ResultTree::messageIndex(NodeId node) const
{
    const auto found = std::lower_bound(m_messages.begin(), m_messages.end(), node);
    return found != m_messages.end() && *found == node ? int(found - m_messages.begin()) : -1;
}

// Node ids follow document order, so a message's rows are the ids from its own up to the end of
// its subtree: the message of a row is found by a search, not by a climb as long as the nesting.
TreeRow ResultTree::messageOf(const TreeRow &row) const
{
    if (row.isNull())
        return {};
    const auto after = std::upper_bound(m_messages.begin(), m_messages.end(), row.node);
    if (after == m_messages.begin())
        return {};
    const std::size_t message = std::size_t(after - m_messages.begin()) - 1;
    return row.node < m_messageEnds[message] ? TreeRow{m_messages[message], -1} : TreeRow{};
}

int ResultTree::messageNo(const TreeRow &row) const
{
    const TreeRow message = messageOf(row);
    return message.isNull() ? 0 : messageIndex(message.node) + 1;
}

bool ResultTree::populateMessage(int message)
{
    if (m_built[std::size_t(message)])
        return true;
    m_built[std::size_t(message)] = true;
    if (!m_options.decoderResultMode)
        return true;
    ResultDocument &doc = *m_document;
    const NodeId messageNode = m_messages[std::size_t(message)];
    // Walk the fields in the order they are built; the last one gives the message its length.
    bool sound = true;
    NodeId last = NoNode;
    for (TreeRow row = nextInOrder({messageNode, -1}); !row.isNull() && messageOf(row).node == messageNode;
         row = nextInOrder(row)) {
        last = row.node;
        const std::optional<std::string_view> pos = doc.attribute(row.node, "pos");
        if (pos && !pos->empty() && !positionByte(*pos))
            sound = false;
    }
    m_fieldFault = !sound;
    if (doc.isElement(messageNode) && !doc.attribute(messageNode, "datlen")) {
        // A message without fields of its own gets no length from another message's field.
        std::int64_t bits = 0;
        const std::optional<std::string_view> pos = last != NoNode ? doc.attribute(last, "pos") : std::nullopt;
        if (pos && !pos->empty()) {
            const std::optional<int> byte = positionByte(*pos);
            const std::optional<std::int64_t> length = digitsNumber(doc.attribute(last, "datlen").value_or(""));
            bits = 8 * std::int64_t(byte.value_or(0)) + length.value_or(0);
        }
        doc.setAttribute(messageNode, "datlen", std::to_string(bits));
    }
    return sound;
}

bool ResultTree::populateAllMessages(const std::vector<bool> &hiddenMessages)
{
    if (m_allPopulated)
        return true;
    bool sound = true;
    for (int i = 0; i < messageCount(); ++i)
        if (std::size_t(i) >= hiddenMessages.size() || !hiddenMessages[std::size_t(i)])
            sound = populateMessage(i) && sound;
    m_allPopulated = true;
    m_fieldFault = !sound;
    return sound;
}

int ResultTree::childCount(const TreeRow &row) const
{
    if (row.isNull() || row.isAttribute() || !m_document->isElement(row.node))
        return 0;
    const int attributes = m_options.decoderResultMode ? 0 : int(m_document->attributeCount(row.node));
    const int message = messageIndex(row.node);
    if (message >= 0 && !m_built[std::size_t(message)])
        return attributes;
    return attributes + int(m_document->elementRowCount(row.node));
}

bool ResultTree::mayHaveChildren(const TreeRow &row) const
{
    if (row.isNull() || row.isAttribute() || !m_document->isElement(row.node))
        return false;
    const int attributes = m_options.decoderResultMode ? 0 : int(m_document->attributeCount(row.node));
    return attributes + m_document->elementRowCount(row.node) > 0;
}

TreeRow ResultTree::child(const TreeRow &row, int index) const
{
    const int attributes = m_options.decoderResultMode ? 0 : int(m_document->attributeCount(row.node));
    if (index < attributes)
        return {row.node, index};
    return {m_document->elementRow(row.node, std::uint32_t(index - attributes)), -1};
}

TreeRow ResultTree::parent(const TreeRow &row) const
{
    if (row.isAttribute())
        return {row.node, -1};
    if (row.isNull() || messageIndex(row.node) >= 0)
        return {};
    return {m_document->parent(row.node), -1};
}

int ResultTree::rowInParent(const TreeRow &row) const
{
    if (row.isAttribute())
        return row.attribute;
    const int message = messageIndex(row.node);
    if (message >= 0)
        return message;
    const NodeId up = m_document->parent(row.node);
    const int attributes = m_options.decoderResultMode ? 0 : int(m_document->attributeCount(up));
    return attributes + int(m_document->elementRowIndex(row.node));
}

TreeRow ResultTree::nextInOrder(const TreeRow &row) const
{
    if (childCount(row) > 0)
        return child(row, 0);
    for (TreeRow at = row; !at.isNull(); at = parent(at)) {
        const TreeRow up = parent(at);
        const int next = rowInParent(at) + 1;
        if (up.isNull())
            return next < messageCount() ? message(next) : TreeRow{};
        if (next < childCount(up))
            return child(up, next);
    }
    return {};
}

TreeRow ResultTree::previousInOrder(const TreeRow &row) const
{
    const TreeRow up = parent(row);
    const int index = rowInParent(row);
    if (index == 0)
        return up;
    TreeRow at = up.isNull() ? message(index - 1) : child(up, index - 1);
    while (childCount(at) > 0)
        at = child(at, childCount(at) - 1);
    return at;
}

TreeRow ResultTree::lastInOrder() const
{
    if (m_messages.empty())
        return {};
    TreeRow at = message(messageCount() - 1);
    while (childCount(at) > 0)
        at = child(at, childCount(at) - 1);
    return at;
}

std::optional<std::string_view> ResultTree::attributeOf(const TreeRow &row, std::string_view name) const
{
    if (row.isAttribute() || !m_document->isElement(row.node))
        return std::nullopt;
    return m_document->attribute(row.node, name);
}

QString ResultTree::caption(const TreeRow &row) const
{
    if (row.isAttribute())
        return fromUtf8(m_document->attributeName(row.node, std::uint32_t(row.attribute)));
    const std::string_view name = m_document->name(row.node);
    if (m_document->isElement(row.node) && name == dummyName)
        return QStringLiteral("NULL");
    return fromUtf8(name);
}

QString ResultTree::valueText(const TreeRow &row) const
{
    const ResultDocument &doc = *m_document;
    if (row.isAttribute())
        return fromUtf8(doc.attributeValue(row.node, std::uint32_t(row.attribute)));
    const NodeId first = doc.firstChild(row.node);
    if (first == NoNode)
        return blank;
    switch (doc.kind(first)) {
    case NodeKind::CData:
        return fromUtf8(doc.content(first));
    case NodeKind::Text:
        return withoutControlCharacters(doc.content(first));
    default:
        return blank;
    }
}

QString ResultTree::lengthText(const TreeRow &row) const
{
    const int message = row.isAttribute() ? -1 : messageIndex(row.node);
    if (message >= 0 && !m_built[std::size_t(message)])
        return {};
    const std::int64_t datlen = digitsNumber(attributeOf(row, "datlen").value_or("")).value_or(0);
    if (attributeOf(row, "lenpos"))
        return QString::number(datlen) + QStringLiteral(".0");
    return QString::number(datlen / 8) + QLatin1Char('.') + QString::number(datlen % 8);
}

QString ResultTree::posText(const TreeRow &row) const
{
    return fromUtf8(attributeOf(row, "pos").value_or(""));
}

QString ResultTree::numberText(const TreeRow &row) const
{
    const int message = row.isAttribute() ? -1 : messageIndex(row.node);
    return message >= 0 ? QStringLiteral("%1").arg(message + 1, 4, 10, QLatin1Char('0')) : QString();
}

QString ResultTree::descriptionText(const TreeRow &row) const
{
    const std::optional<std::string_view> dr = attributeOf(row, "dr");
    return dr ? fromUtf8(*dr) : blank;
}

QString ResultTree::columnText(const TreeRow &row, int column) const
{
    switch (column) {
    case ParameterColumn:
        return caption(row);
    case PosColumn:
        return posText(row);
    case LenColumn:
        return lengthText(row);
    case ValueColumn:
        return valueText(row);
    case NumberColumn:
        return numberText(row);
    case DescriptionColumn:
        return descriptionText(row);
    default: {
        const int message = row.isAttribute() ? -1 : messageIndex(row.node);
        const int extra = column - FirstExtraColumn;
        if (message < 0 || extra >= extraColumnCount())
            return blank;
        return extraColumnValue(message, extra);
    }
    }
}

std::uint32_t ResultTree::nameIndex(const TreeRow &row) const
{
    return row.isAttribute() ? m_document->attributeNameId(row.node, std::uint32_t(row.attribute))
                             : m_document->nameId(row.node);
}

QString ResultTree::longName(const TreeRow &row) const
{
    QString name = fromUtf8(m_document->nameOfId(nameIndex(row)));
    if (name.size() > 4 && name.endsWith(QLatin1String("_###")))
        name.chop(4);
    return name;
}

int ResultTree::bytePos(const TreeRow &row) const
{
    const std::optional<std::string_view> pos = attributeOf(row, "pos");
    if (!pos || pos->empty())
        return -1;
    return positionByte(*pos).value_or(-1);
}

ResultTree::Shape ResultTree::shape(const TreeRow &row) const
{
    if (row.isAttribute())
        return Shape::Attribute;
    const NodeId first = m_document->isElement(row.node) ? m_document->firstChild(row.node) : NoNode;
    if (first == NoNode)
        return Shape::Empty;
    switch (m_document->kind(first)) {
    case NodeKind::Element:
        return Shape::Branch;
    case NodeKind::Text:
    case NodeKind::CData:
        return Shape::TextLeaf;
    default:
        return Shape::Empty;
    }
}

bool ResultTree::hasAttributeInfo(const TreeRow &row) const
{
    const ResultDocument &doc = *m_document;
    if (row.isAttribute() || !doc.isElement(row.node))
        return false;
    const std::uint32_t count = doc.attributeCount(row.node);
    if (!m_options.decoderResultMode)
        return count > 0;
    if (m_addInfo == NoNode)
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const QString name = fromUtf8(doc.attributeName(row.node, i)).toUpper();
        if (!name.contains(QLatin1String("TEXTID")) && !name.contains(QLatin1String("LINKID")))
            continue;
        const std::string_view wanted = doc.attributeValue(row.node, i);
        for (std::uint32_t c = 0; c < doc.childCount(m_addInfo); ++c) {
            const NodeId entry = doc.child(m_addInfo, c);
            if (doc.isElement(entry) && doc.name(entry) == wanted) {
                if (nodeText(entry) != blank)
                    return true;
                break;
            }
        }
    }
    return false;
}

// The element value a DOM gives: the text of an element that holds one text, else none.
QString ResultTree::nodeText(NodeId node) const
{
    const ResultDocument &doc = *m_document;
    if (node == NoNode)
        return blank;
    if (!doc.isElement(node))
        return fromUtf8(doc.content(node));
    if (doc.childCount(node) != 1)
        return blank;
    const NodeId only = doc.child(node, 0);
    const NodeKind kind = doc.kind(only);
    return kind == NodeKind::Text || kind == NodeKind::CData ? fromUtf8(doc.content(only)) : blank;
}

QString ResultTree::extraColumnCaption(int column) const
{
    return fromUtf8(m_document->name(m_extraColumns[std::size_t(column)]));
}

QString ResultTree::extraColumnValue(int message, int column) const
{
    const NodeId node = m_extraValues[std::size_t(message) * m_extraColumns.size() + std::size_t(column)];
    const QString text = nodeText(node);
    return text.isNull() ? blank : text;
}

int ResultTree::extraColumnWidthHint(int column) const
{
    if (!m_options.decoderResultMode)
        return 0;
    const ResultDocument &doc = *m_document;
    const NodeId element = m_extraColumns[std::size_t(column)];
    for (std::uint32_t i = 0; i < doc.attributeCount(element); ++i) {
        const QString name = fromUtf8(doc.attributeName(element, i)).toUpper();
        if (name.contains(QLatin1String("WIDTH")))
            return int(std::min<std::int64_t>(digitsNumber(doc.attributeValue(element, i)).value_or(0), 10000));
    }
    return 0;
}

// A message takes its values from the first information element with pre-processor data that
// stands at or after its previous sibling. One backward pass per parent finds that element for
// every position, so the values of all messages cost one walk over the siblings.
void ResultTree::collectExtraColumnValues()
{
    const std::size_t columns = m_extraColumns.size();
    m_extraHasData.assign(columns, false);
    if (columns == 0)
        return;
    const ResultDocument &doc = *m_document;
    const auto addInfoOf = [&doc](NodeId node) -> NodeId {
        if (!doc.isElement(node) || !sameLetters(doc.name(node), informationName))
            return NoNode;
        for (std::uint32_t c = 0; c < doc.childCount(node); ++c) {
            const NodeId holder = doc.child(node, c);
            if (doc.isElement(holder) && sameLetters(doc.name(holder), preProcessorName))
                return holder;
        }
        return NoNode;
    };
    std::unordered_map<NodeId, std::vector<NodeId>> nextHolder; // per parent, per child position
    const NodeId root = doc.documentElement();
    m_extraValues.assign(m_messages.size() * columns, NoNode);
    for (std::size_t m = 0; m < m_messages.size(); ++m) {
        NodeId element = m_messages[m];
        if (doc.parent(element) != root)
            element = doc.parent(element);
        if (element == NoNode || doc.parent(element) == NoNode)
            continue;
        const NodeId up = doc.parent(element);
        auto holders = nextHolder.find(up);
        if (holders == nextHolder.end()) {
            std::vector<NodeId> next(doc.childCount(up) + 1, NoNode);
            for (std::uint32_t i = doc.childCount(up); i-- > 0;) {
                const NodeId holder = addInfoOf(doc.child(up, i));
                next[i] = holder != NoNode ? holder : next[i + 1];
            }
            holders = nextHolder.emplace(up, std::move(next)).first;
        }
        const std::uint32_t index = doc.indexInParent(element);
        if (index == 0)
            continue;
        const NodeId holder = holders->second[index - 1];
        if (holder == NoNode)
            continue;
        for (std::size_t k = 0; k < columns; ++k) {
            if (k >= doc.childCount(holder))
                break;
            const NodeId value = doc.child(holder, std::uint32_t(k));
            m_extraValues[m * columns + k] = value;
            if (!m_extraHasData[k] && nodeText(value) != blank)
                m_extraHasData[k] = true;
        }
    }
}

} // namespace xmlview
