#include "filtermatch.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace xmlview {
namespace {

bool isPlainAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// Needle is upper case already.
bool containsUpper(std::string_view haystack, const QByteArray &needle)
{
    const std::size_t n = std::size_t(needle.size());
    if (n > haystack.size())
        return false;
    const char first = needle[0];
    for (std::size_t i = 0; i + n <= haystack.size(); ++i) {
        if (upper(haystack[i]) != first)
            continue;
        std::size_t k = 1;
        while (k < n && upper(haystack[i + k]) == needle[qsizetype(k)])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

QString withoutControlCharacters(std::string_view text)
{
    QString result = QString::fromUtf8(text.data(), qsizetype(text.size()));
    result.removeIf([](QChar c) { return c.unicode() < 32; });
    return result;
}

} // namespace

FilterMatcher::FilterMatcher(const ResultTree &tree, const TFilterEntry &filter) : m_tree(tree)
{
    if (tree.isLoaded())
        m_doc = &tree.document();
    const auto rowText = [&filter](int row) {
        return row < int(filter.Rows.size()) ? filter.Rows[std::size_t(row)].Text.toUpper() : QString();
    };
    const auto asciiOf = [](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        return isPlainAscii(std::string_view(bytes.constData(), std::size_t(bytes.size()))) ? bytes : QByteArray();
    };
    m_param = rowText(TFilterEntry::ParamRow);
    m_value = rowText(TFilterEntry::ValueRow);
    m_paramAscii = asciiOf(m_param);
    m_valueAscii = asciiOf(m_value);
    m_notParam = filter.HasText(TFilterEntry::ParamRow) && filter.Rows[TFilterEntry::ParamRow].NotFlag;
    m_notValue = filter.HasText(TFilterEntry::ValueRow) && filter.Rows[TFilterEntry::ValueRow].NotFlag;
    m_link = filter.Link;
    m_perNode = !m_param.isEmpty() && !m_value.isEmpty() && m_link == TFilterEntry::ParameterIsValue;
    // Names are few beside the nodes that carry them: each is tested once, here.
    if (m_doc && !m_param.isEmpty()) {
        m_nameHits.assign(m_doc->nameIdCount(), false);
        for (std::uint32_t id = 0; id < m_doc->nameIdCount(); ++id) {
            QString name = QString::fromUtf8(m_doc->nameOfId(id));
            if (name.size() > 4 && name.endsWith(QLatin1String("_###")))
                name.chop(4);
            m_nameHits[id] = !name.isEmpty() && name.toUpper().contains(m_param);
        }
    }
    for (int row = TFilterEntry::FirstExtraRow; row < int(filter.Rows.size()); ++row) {
        const TFilterRow &r = filter.Rows[std::size_t(row)];
        if (!r.Text.isEmpty())
            m_extraRows.push_back({row - TFilterEntry::FirstExtraRow, r.Text.toUpper(), r.NotFlag});
    }
}

bool FilterMatcher::ExtraColumnsMatchFilter(int message) const
{
    for (const ExtraRow &row : m_extraRows) {
        if (row.column >= m_tree.extraColumnCount())
            continue;
        if (m_tree.extraColumnValue(message, row.column).toUpper().contains(row.text))
            return !row.negated;
        if (row.negated)
            return true;
    }
    return false;
}

bool FilterMatcher::nameHit(std::uint32_t nameId) const
{
    return m_nameHits[nameId];
}

bool FilterMatcher::valueHit(std::string_view value) const
{
    if (value.empty())
        return false;
    // Most values are short ASCII; they are compared in place, the rest as the tree shows them.
    if (!m_valueAscii.isEmpty() && isPlainAscii(value))
        return containsUpper(value, m_valueAscii);
    return withoutControlCharacters(value).toUpper().contains(m_value);
}

// The combinations of the name hit P and the value hit V, each taken negated when its row is.
bool FilterMatcher::judge(const Hits &hits) const
{
    const bool hasP = !m_param.isEmpty();
    const bool hasV = !m_value.isEmpty();
    const bool p = hits.p != m_notParam;
    const bool v = hits.v != m_notValue;
    if (hasP && hasV) {
        switch (m_link) {
        case TFilterEntry::ParameterOrValue:
            return p || v;
        case TFilterEntry::ParameterAndValue:
        case TFilterEntry::ParameterIsValue:
            return p && v;
        default:
            return false;
        }
    }
    if (hasP)
        return p;
    if (hasV)
        return v;
    return false;
}

// Hits only ever appear, so the result is known once no later hit can change it.
bool FilterMatcher::decided(const Hits &hits) const
{
    const bool now = judge(hits);
    const bool canP = !m_param.isEmpty() && !hits.p;
    const bool canV = !m_value.isEmpty() && !hits.v;
    for (const Hits later : {Hits{hits.p || canP, hits.v}, Hits{hits.p, hits.v || canV}, Hits{hits.p || canP, hits.v || canV}})
        if (judge(later) != now)
            return false;
    return true;
}

FilterMatcher::Walk FilterMatcher::visit(std::uint32_t nameId, std::string_view value, bool valueIsText, Hits &hits,
                                         bool &matched) const
{
    if (!m_param.isEmpty() && !hits.p && nameHit(nameId))
        hits.p = true;
    if (!m_value.isEmpty() && !hits.v && valueIsText && valueHit(value))
        hits.v = true;
    if (m_perNode) {
        // "Parameter = Value" judges each field on its own.
        if (judge(hits)) {
            matched = true;
            return Walk::Stop;
        }
        hits = {};
        return Walk::Go;
    }
    if (decided(hits)) {
        matched = judge(hits);
        return Walk::Stop;
    }
    return Walk::Go;
}

// Attributes are rows of their element, before its element rows; their value is their text.
FilterMatcher::Walk FilterMatcher::visitAttributes(NodeId element, Hits &hits, bool &matched) const
{
    if (m_tree.options().decoderResultMode)
        return Walk::Go;
    for (std::uint32_t a = 0; a < m_doc->attributeCount(element); ++a)
        if (visit(m_doc->attributeNameId(element, a), m_doc->attributeValue(element, a), true, hits, matched) == Walk::Stop)
            return Walk::Stop;
    return Walk::Go;
}

// The rows below Element in the tree's order. The open elements are kept in a list, not on the
// call stack: a result may nest deeper than the stack would take.
FilterMatcher::Walk FilterMatcher::visitElementChildren(NodeId element, Hits &hits, bool &matched) const
{
    const ResultDocument &doc = *m_doc;
    if (visitAttributes(element, hits, matched) == Walk::Stop)
        return Walk::Stop;
    std::vector<std::pair<NodeId, std::uint32_t>> open{{element, 0}};
    while (!open.empty()) {
        auto &[at, next] = open.back();
        if (next >= doc.elementRowCount(at)) {
            open.pop_back();
            continue;
        }
        const NodeId row = doc.elementRow(at, next++);
        const NodeId first = doc.firstChild(row);
        const bool text = first != NoNode && doc.kind(first) == NodeKind::Text;
        if (visit(doc.nameId(row), text ? doc.content(first) : std::string_view(), text, hits, matched) == Walk::Stop)
            return Walk::Stop;
        if (visitAttributes(row, hits, matched) == Walk::Stop)
            return Walk::Stop;
        open.emplace_back(row, 0);
    }
    return Walk::Go;
}

bool FilterMatcher::NodeMatchesFilter(int message) const
{
    if (!m_doc || (m_param.isEmpty() && m_value.isEmpty()))
        return false;
    const NodeId node = m_tree.message(message).node;
    if (!m_doc->isElement(node))
        return false;
    Hits hits;
    bool matched = false;
    // The fields of an unbuilt message are not in the tree yet; its attributes are.
    const Walk walk = m_tree.isBuilt(message) ? visitElementChildren(node, hits, matched) : visitAttributes(node, hits, matched);
    if (walk == Walk::Stop)
        return matched;
    return m_perNode ? false : judge(hits);
}

} // namespace xmlview
