#include "resultsearch.h"

#include "messagepieces.h"
#include "rowcursor.h"

#include <algorithm>

namespace xmlview {
namespace {

// A step looks at the rows near its start on the calling thread: most matches are close by.
constexpr int nearbyMessages = 64;
constexpr int messagesPerPiece = 2048;

int pieceCount(int messages)
{
    return (messages + messagesPerPiece - 1) / messagesPerPiece;
}

} // namespace

ResultSearch::ResultSearch(ResultTreeModel &model) : m_model(model) {}

void ResultSearch::reset()
{
    m_searchNode = {};
    m_endReached.reset();
    m_currentMessage = 0;
    updateViewCounts();
}

TreeRow ResultSearch::firstRow() const
{
    return tree().isLoaded() && tree().messageCount() > 0 ? tree().message(0) : TreeRow{};
}

bool ResultSearch::nodeMatchesSearch(const TreeRow &row, const SearchSettings &settings) const
{
    return tree().isLoaded() && SearchMatcher(tree(), settings).matches(row);
}

void ResultSearch::collectMatches(const SearchMatcher &matcher, int message, const std::vector<bool> *hidden,
                                  bool lastOnly, std::vector<TreeRow> &hits) const
{
    RowCursor cursor(tree(), hidden);
    if (!cursor.toMessage(message) || cursor.message() != message)
        return;
    for (; cursor.message() == message; cursor.next()) {
        if (!matcher.matches(cursor.row(), message, cursor.isMessageRow()))
            continue;
        if (lastOnly && !hits.empty())
            hits.back() = cursor.row();
        else
            hits.push_back(cursor.row());
    }
}

int ResultSearch::markAllMatches(const SearchSettings &settings)
{
    if (!tree().isLoaded())
        return 0;
    if (settings.clearBefore)
        clearMarks();
    const int messages = tree().messageCount();
    const int pieces = pieceCount(messages);
    std::vector<std::vector<TreeRow>> hits(static_cast<std::size_t>(pieces));
    const std::vector<SearchMatcher> matchers(std::size_t(pieceWorkers(pieces)), SearchMatcher(tree(), settings));
    runMessagePieces({pieces, [&](int worker, int piece) {
                          const int end = std::min(messages, (piece + 1) * messagesPerPiece);
                          for (int m = piece * messagesPerPiece; m < end; ++m)
                              collectMatches(matchers[std::size_t(worker)], m, nullptr, false, hits[std::size_t(piece)]);
                          return false;
                      }});
    RowMarks &marks = m_model.marks();
    int marked = 0;
    for (const std::vector<TreeRow> &piece : hits)
        for (const TreeRow &row : piece)
            marked += marks.mark(row) ? 1 : 0;
    return marked;
}

// The nearest match in the whole messages from From on in the direction, outside the hidden ones.
TreeRow ResultSearch::nearestInMessages(const SearchMatcher &matcher, int from, bool forward) const
{
    const int messages = tree().messageCount();
    const int pieces = pieceCount(forward ? messages - from : from + 1);
    std::vector<TreeRow> hits(static_cast<std::size_t>(pieces));
    const std::vector<SearchMatcher> matchers(std::size_t(pieceWorkers(pieces)), matcher);
    const std::vector<bool> &hidden = m_model.hiddenMessages();
    runMessagePieces({pieces,
                      [&](int worker, int piece) {
                          std::vector<TreeRow> found;
                          const SearchMatcher &pieceMatcher = matchers[std::size_t(worker)];
                          if (forward) {
                              const int end = std::min(messages, from + (piece + 1) * messagesPerPiece);
                              for (int m = from + piece * messagesPerPiece; m < end && found.empty(); ++m)
                                  collectMatches(pieceMatcher, m, &hidden, true, found);
                          } else {
                              const int last = from - piece * messagesPerPiece;
                              const int begin = std::max(0, last - messagesPerPiece + 1);
                              for (int m = last; m >= begin && found.empty(); --m)
                                  collectMatches(pieceMatcher, m, &hidden, true, found);
                          }
                          if (!found.empty())
                              hits[std::size_t(piece)] = found.back();
                          return !found.empty();
                      },
                      true});
    const auto nearest = std::find_if(hits.begin(), hits.end(), [](const TreeRow &row) { return !row.isNull(); });
    return nearest != hits.end() ? *nearest : TreeRow{};
}

TreeRow ResultSearch::findNext(const TreeRow &focused, const SearchSettings &settings)
{
    if (!tree().isLoaded())
        return {};
    const bool forward = settings.forward;
    RowCursor cursor(tree(), &m_model.hiddenMessages());
    const bool startOver = focused.isNull()
                           || (m_endReached && m_endReached->from == focused && m_endReached->forward == forward);
    if (startOver) {
        if (forward)
            cursor.toFirst();
        else
            cursor.toLast();
    } else {
        cursor.moveTo(focused);
        cursor.step(forward);
    }
    m_endReached.reset();
    const SearchMatcher matcher(tree(), settings);
    TreeRow found;
    int message = cursor.message();
    for (int left = nearbyMessages; !cursor.atEnd();) {
        if (matcher.matches(cursor.row(), cursor.message(), cursor.isMessageRow())) {
            found = cursor.row();
            break;
        }
        cursor.step(forward);
        if (cursor.message() != message) {
            message = cursor.message();
            if (--left == 0)
                break;
        }
    }
    // The cursor stands at the start of a whole message: the rest goes in pieces.
    if (found.isNull() && !cursor.atEnd())
        found = nearestInMessages(matcher, message, forward);
    if (found.isNull()) {
        m_endReached = EndReached{focused, forward};
        m_searchNode = firstRow();
        return {};
    }
    m_searchNode = found;
    return found;
}

void ResultSearch::clearMarks()
{
    m_model.marks().clear();
    updateViewCounts();
}

bool ResultSearch::messageHasMarks(int message) const
{
    const ResultTree &rows = tree();
    const NodeId end = message + 1 < rows.messageCount() ? rows.message(message + 1).node
                                                          : NodeId(rows.document().nodeCount());
    return m_model.marks().anyMarkedIn(rows.message(message).node, end);
}

TreeRow ResultSearch::nextMark(const TreeRow &focused) const
{
    if (!tree().isLoaded() || markCount() == 0)
        return {};
    const RowMarks &marks = m_model.marks();
    RowCursor cursor(tree(), &m_model.hiddenMessages());
    const auto firstMarkOn = [&]() -> TreeRow {
        while (!cursor.atEnd()) {
            // Messages without marks are passed whole.
            if (cursor.isMessageRow() && !messageHasMarks(cursor.message())) {
                cursor.toMessage(cursor.message() + 1);
                continue;
            }
            if (marks.isMarked(cursor.row()))
                return cursor.row();
            cursor.next();
        }
        return {};
    };
    if (!focused.isNull()) {
        cursor.moveTo(focused);
        cursor.next();
        if (const TreeRow after = firstMarkOn(); !after.isNull())
            return after;
    }
    // None after the focused row: the first one of the tree is the next round's, the focused
    // row itself at the latest.
    cursor.toFirst();
    return firstMarkOn();
}

TreeRow ResultSearch::messageNode(int n) const
{
    if (!tree().isLoaded() || n < 1 || n > tree().messageCount())
        return {};
    return tree().message(n - 1);
}

TreeRow ResultSearch::messageOf(const TreeRow &row) const
{
    return tree().isLoaded() ? tree().messageOf(row) : TreeRow{};
}

bool ResultSearch::isMessageVisible(const TreeRow &row) const
{
    const TreeRow message = messageOf(row);
    return !message.isNull() && !m_model.isMessageHidden(tree().messageIndex(message.node));
}

void ResultSearch::updateViewCounts()
{
    m_messageCount = tree().isLoaded() ? tree().messageCount() : 0;
}

} // namespace xmlview
