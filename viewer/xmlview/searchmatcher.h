#pragma once
// Whether a row of the XML result view matches the search: the search text against the ticked
// columns of the row, all in upper case, as whole text with "Longname" and as part of it without.
#include "resulttree.h"

#include "routines/literalsearch.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace xmlview {

// What the search window holds when a step runs.
struct SearchSettings
{
    // The items of the column list: the three fixed ones, then one per extra column in order.
    enum { ParameterItem, ValueItem, DescriptionItem, FirstExtraItem };

    QString text;
    bool forward = true;
    bool markResult = false;
    bool clearBefore = true;
    bool longname = false;
    std::vector<bool> columns{true, true, true};

    bool ticked(int item) const { return std::size_t(item) < columns.size() && columns[std::size_t(item)]; }
};

// The search text in upper case, compared with texts as a whole or as a part of them. Texts of
// printable ASCII alone, what decoder results mostly hold, are compared byte by byte; others
// through Unicode upper case.
class UpperCaseText
{
public:
    UpperCaseText(const QString &text, bool whole);

    bool matches(const QString &text) const;
    // Utf8 as stored; WithoutControls drops the characters below 32 first.
    bool matchesUtf8(std::string_view utf8, bool withoutControls) const;

private:
    bool matchesAscii(std::string_view ascii) const;

    QString m_upper;
    std::string m_asciiUpper; // m_upper when it is ASCII
    filters::LiteralFinder m_asciiFinder; // finds m_asciiUpper, a to z matching A to Z
    bool m_upperIsAscii = true;
    bool m_whole;
};

class SearchMatcher
{
public:
    SearchMatcher(const ResultTree &tree, const SearchSettings &settings);

    // Message is the 0-based index of the row's message, MessageRow whether the row is that
    // message's own (extra columns are compared there only).
    bool matches(const TreeRow &row, int message, bool messageRow) const;
    // The same for a row whose message is to be looked up.
    bool matches(const TreeRow &row) const;

private:
    bool parameterMatches(const TreeRow &row) const;
    bool valueMatches(const TreeRow &row) const;
    bool descriptionMatches(const TreeRow &row) const;

    const ResultTree &m_tree;
    UpperCaseText m_text;
    bool m_longname;
    bool m_parameter, m_value, m_description;
    std::vector<int> m_extraColumns; // the ticked ones that the result has
    bool m_blankMatches;
    std::uint32_t m_descriptionNameId;
    // Per name id: 0 not yet compared, 1 no match, 2 match. Equal names have equal ids, so each
    // name is compared once per search.
    mutable std::vector<std::uint8_t> m_nameVerdicts;
};

} // namespace xmlview
