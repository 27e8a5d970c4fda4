#pragma once
// The statistics a decoder writes after a message: the first information element that follows
// the message and holds a "_STATISTICS" child (names in any letter case).
#include "resultdocument.h"

#include <QString>

#include <optional>

namespace xmlview {

struct ResultStatistics
{
    QString inputDataLength;
    QString analyzedDataLength;
    QString errorCode;
    QString errorDescription;
};

// Message is the message's element as the tree shows it; a wrapper around it is looked past.
std::optional<ResultStatistics> ReadStatistics(const ResultDocument &doc, NodeId message);

// The analyzed length as the statistics window shows it: never more than the input length,
// compared as numbers (as texts only when one of them is not a number).
QString shownAnalyzedLength(const ResultStatistics &statistics);

} // namespace xmlview
