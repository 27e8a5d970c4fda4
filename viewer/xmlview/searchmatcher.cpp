#include "searchmatcher.h"

#include <algorithm>
#include <limits>

namespace xmlview {
namespace {

constexpr std::uint32_t noNameId = std::numeric_limits<std::uint32_t>::max();
const QString blank = QStringLiteral(" ");

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool isPrintableAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && static_cast<unsigned char>(c) < 128; });
}

} // namespace

UpperCaseText::UpperCaseText(const QString &text, bool whole) : m_upper(text.toUpper()), m_whole(whole)
{
    for (const QChar c : std::as_const(m_upper)) {
        if (c.unicode() >= 128) {
            m_upperIsAscii = false;
            break;
        }
        m_asciiUpper.push_back(char(c.unicode()));
    }
    if (m_upperIsAscii)
        m_asciiFinder = filters::LiteralFinder(QByteArrayView(m_asciiUpper.data(), qsizetype(m_asciiUpper.size())),
                                               filters::LiteralFinder::Case::FoldAsciiLetters);
}

bool UpperCaseText::matches(const QString &text) const
{
    const QString upper = text.toUpper();
    return m_whole ? upper == m_upper : upper.contains(m_upper);
}

bool UpperCaseText::matchesAscii(std::string_view ascii) const
{
    // An ASCII text stays ASCII in upper case: a search text that does not cannot be in it.
    if (!m_upperIsAscii)
        return false;
    const std::string_view wanted = m_asciiUpper;
    const auto same = [](char a, char b) { return asciiUpper(a) == b; };
    if (m_whole)
        return ascii.size() == wanted.size() && std::equal(ascii.begin(), ascii.end(), wanted.begin(), same);
    // The shared literal search stays linear on long values that repeat themselves.
    return wanted.empty() || m_asciiFinder.foundIn(QByteArrayView(ascii.data(), qsizetype(ascii.size())));
}

bool UpperCaseText::matchesUtf8(std::string_view utf8, bool withoutControls) const
{
    if (isPrintableAscii(utf8))
        return matchesAscii(utf8);
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (withoutControls)
        text.removeIf([](QChar c) { return c.unicode() < 32; });
    return matches(text);
}

SearchMatcher::SearchMatcher(const ResultTree &tree, const SearchSettings &settings)
    : m_tree(tree), m_text(settings.text, settings.longname), m_longname(settings.longname),
      m_parameter(settings.ticked(SearchSettings::ParameterItem)), m_value(settings.ticked(SearchSettings::ValueItem)),
      m_description(settings.ticked(SearchSettings::DescriptionItem)), m_blankMatches(m_text.matches(blank)),
      m_descriptionNameId(noNameId)
{
    if (!tree.isLoaded())
        return;
    for (int k = 0; k < tree.extraColumnCount(); ++k)
        if (settings.ticked(SearchSettings::FirstExtraItem + k))
            m_extraColumns.push_back(k);
    const ResultDocument &doc = tree.document();
    for (std::uint32_t id = 0; id < doc.nameIdCount(); ++id) {
        if (doc.nameOfId(id) == "dr") {
            m_descriptionNameId = id;
            break;
        }
    }
}

bool SearchMatcher::parameterMatches(const TreeRow &row) const
{
    const std::uint32_t id = m_tree.nameIndex(row);
    if (id >= m_nameVerdicts.size())
        m_nameVerdicts.resize(std::max<std::size_t>(id + 1, m_tree.document().nameIdCount()), 0);
    std::uint8_t &verdict = m_nameVerdicts[id];
    if (verdict == 0) {
        const bool match = m_longname ? m_text.matches(m_tree.longName(row))
                                      : m_text.matchesUtf8(m_tree.document().nameOfId(id), false);
        verdict = match ? 2 : 1;
    }
    return verdict == 2;
}

// The value text of the tree's column, read where it is stored.
bool SearchMatcher::valueMatches(const TreeRow &row) const
{
    const ResultDocument &doc = m_tree.document();
    if (row.isAttribute())
        return m_text.matchesUtf8(doc.attributeValue(row.node, std::uint32_t(row.attribute)), false);
    const NodeId first = doc.firstChild(row.node);
    if (first == NoNode)
        return m_blankMatches;
    switch (doc.kind(first)) {
    case NodeKind::CData:
        return m_text.matchesUtf8(doc.content(first), false);
    case NodeKind::Text:
        return m_text.matchesUtf8(doc.content(first), true);
    default:
        return m_blankMatches;
    }
}

bool SearchMatcher::descriptionMatches(const TreeRow &row) const
{
    const ResultDocument &doc = m_tree.document();
    if (!row.isAttribute() && doc.isElement(row.node) && m_descriptionNameId != noNameId) {
        const std::uint32_t count = doc.attributeCount(row.node);
        for (std::uint32_t i = 0; i < count; ++i)
            if (doc.attributeNameId(row.node, i) == m_descriptionNameId)
                return m_text.matchesUtf8(doc.attributeValue(row.node, i), false);
    }
    return m_blankMatches;
}

bool SearchMatcher::matches(const TreeRow &row, int message, bool messageRow) const
{
    if (row.isNull())
        return false;
    if (m_parameter && parameterMatches(row))
        return true;
    if (m_value && valueMatches(row))
        return true;
    if (m_description && descriptionMatches(row))
        return true;
    if (messageRow)
        for (const int k : m_extraColumns)
            if (m_text.matches(m_tree.extraColumnValue(message, k)))
                return true;
    return false;
}

bool SearchMatcher::matches(const TreeRow &row) const
{
    if (row.isNull())
        return false;
    const bool messageRow = m_tree.isMessage(row);
    return matches(row, messageRow ? m_tree.messageIndex(row.node) : -1, messageRow);
}

} // namespace xmlview
