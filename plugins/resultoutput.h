#pragma once
// What showing decoder results needs without a window: joining results for one document, the
// text of a temporary result file, and the argument list of a result viewer program.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace results {

// Placeholders of a viewer's parameter template: one file per result, or one for all results.
inline constexpr const char *EachFilePlaceholder = "<!file!>";
inline constexpr const char *AllFilePlaceholder = "<file>";

// Each result followed by CR LF.
QByteArray JoinResults(const QList<QByteArray> &Results);
// Two or more results inside Multi_Decoder_Result; each result's leading byte-order mark and XML
// declaration are dropped, since inside the wrapper they would make the text unreadable, and so
// each result is first converted to UTF-8 from the encoding it declared. One result is returned
// joined, unwrapped.
QByteArray WrapResults(const QList<QByteArray> &Results);
// The text with CR LF line ends, ending in CR LF (empty stays empty).
QByteArray ResultFileText(const QByteArray &Text);

// The viewer's arguments: the template split into arguments as a command line is (quotes group,
// backslashes escape), the plain path put in place of every Placeholder (any letter case) inside
// each argument. A template without the placeholder gives the path as the only argument. The
// path never passes through the splitting, so blanks or quotes in it cannot add arguments.
QStringList ViewerArguments(const QString &Template, const QString &Placeholder, const QString &Path);

} // namespace results
