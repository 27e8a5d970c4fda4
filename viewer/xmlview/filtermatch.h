#pragma once
// The match test of one message of the result tree against one filter: its name and value rows
// over the message's fields in tree order, and its extra-column rows over the message's values.
#include "filterentry.h"
#include "resulttree.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace xmlview {

// Matches upper-cased; built once per filter and applied to many messages, from several threads
// at once if need be (it changes nothing after its construction).
class FilterMatcher
{
public:
    FilterMatcher(const ResultTree &tree, const TFilterEntry &filter);

    bool Matches(int message) const { return ExtraColumnsMatchFilter(message) || NodeMatchesFilter(message); }
    bool NodeMatchesFilter(int message) const;
    bool ExtraColumnsMatchFilter(int message) const;

private:
    struct Hits
    {
        bool p = false;
        bool v = false;
    };
    enum class Walk { Go, Stop };

    Walk visitAttributes(NodeId element, Hits &hits, bool &matched) const;
    Walk visitElementChildren(NodeId element, Hits &hits, bool &matched) const;
    Walk visit(std::uint32_t nameId, std::string_view value, bool valueIsText, Hits &hits, bool &matched) const;
    bool nameHit(std::uint32_t nameId) const;
    bool valueHit(std::string_view value) const;
    bool judge(const Hits &hits) const;
    bool decided(const Hits &hits) const;

    const ResultTree &m_tree;
    const ResultDocument *m_doc = nullptr;
    QString m_param; // upper case; empty when the row takes no part
    QString m_value;
    QByteArray m_paramAscii;
    QByteArray m_valueAscii; // empty when the text is not plain ASCII
    bool m_notParam = false;
    bool m_notValue = false;
    std::int32_t m_link = 0;
    bool m_perNode = false;
    std::vector<bool> m_nameHits; // per name id: its long name holds the name row's text
    struct ExtraRow
    {
        int column;
        QString text;
        bool negated;
    };
    std::vector<ExtraRow> m_extraRows;
};

} // namespace xmlview
