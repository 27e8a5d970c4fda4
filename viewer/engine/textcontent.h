#pragma once
// What the text view shows of a file's bytes: the bytes as text in the programs' ANSI code page,
// or as one line in which control characters stand replaced, and the rewriting of line breaks.
#include <QByteArray>
#include <QString>

namespace pagelyn {

// Text mode: the text ends at the first zero byte. Ascii mode: every byte below 32 (line ends
// too) becomes 127, so the whole file is one line.
QString BytesAsText(const QByteArray &Bytes, bool AsciiMode);

// The two choices of the line-break panel, named by their buttons: "CR+LF" makes every break a
// single LF and "LF" makes it CR+LF. A break is CR+LF, a lone CR or a lone LF.
enum class TLineBreakChoice { CrLfButton, LfButton };
QString RewriteLineBreaks(const QString &Text, TLineBreakChoice Choice);

} // namespace pagelyn
