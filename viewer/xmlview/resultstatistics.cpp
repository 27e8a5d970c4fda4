#include "resultstatistics.h"

#include <algorithm>
#include <cctype>

namespace xmlview {
namespace {

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

NodeId childNamed(const ResultDocument &doc, NodeId element, std::string_view name)
{
    for (std::uint32_t i = 0; i < doc.childCount(element); ++i) {
        const NodeId child = doc.child(element, i);
        if (doc.isElement(child) && sameLetters(doc.name(child), name))
            return child;
    }
    return NoNode;
}

// The text an element holds, all of its text children joined.
QString textOf(const ResultDocument &doc, NodeId element)
{
    QString text;
    for (std::uint32_t i = 0; i < doc.childCount(element); ++i) {
        const NodeId child = doc.child(element, i);
        if (doc.kind(child) == NodeKind::Text || doc.kind(child) == NodeKind::CData) {
            const std::string_view content = doc.content(child);
            text += QString::fromUtf8(content.data(), qsizetype(content.size()));
        }
    }
    return text;
}

} // namespace

std::optional<ResultStatistics> ReadStatistics(const ResultDocument &doc, NodeId message)
{
    if (message == NoNode || doc.parent(message) == NoNode)
        return std::nullopt;
    NodeId element = message;
    if (doc.parent(element) != doc.documentElement())
        element = doc.parent(element);
    const NodeId up = doc.parent(element);
    if (up == NoNode)
        return std::nullopt;
    for (std::uint32_t i = doc.indexInParent(element) + 1; i < doc.childCount(up); ++i) {
        const NodeId at = doc.child(up, i);
        if (!doc.isElement(at) || !sameLetters(doc.name(at), "JQT_Information"))
            continue;
        const NodeId statistics = childNamed(doc, at, "_STATISTICS");
        if (statistics == NoNode)
            continue;
        ResultStatistics found;
        const auto read = [&](std::string_view name, QString &into) {
            const NodeId value = childNamed(doc, statistics, name);
            if (value != NoNode)
                into = textOf(doc, value);
        };
        read("INPUT_DATA_LENGTH", found.inputDataLength);
        read("ANALYZED_DATA_LENGTH", found.analyzedDataLength);
        read("ERROR_CODE", found.errorCode);
        read("ERROR_DESCRIPTION", found.errorDescription);
        return found;
    }
    return std::nullopt;
}

QString shownAnalyzedLength(const ResultStatistics &statistics)
{
    bool inputIsNumber = false;
    bool analyzedIsNumber = false;
    const qlonglong input = statistics.inputDataLength.trimmed().toLongLong(&inputIsNumber);
    const qlonglong analyzed = statistics.analyzedDataLength.trimmed().toLongLong(&analyzedIsNumber);
    const bool greater = inputIsNumber && analyzedIsNumber ? analyzed > input
                                                           : statistics.analyzedDataLength > statistics.inputDataLength;
    return greater ? statistics.inputDataLength : statistics.analyzedDataLength;
}

} // namespace xmlview
