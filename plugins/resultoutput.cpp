#include "plugins/resultoutput.h"

#include "plugins/resultxml.h"

#include <QProcess>
#include <QRegularExpression>

namespace results {

namespace {

// A leading byte-order mark and XML declaration (with the white space after them).
QByteArray withoutDeclaration(QByteArray Text)
{
    if (Text.startsWith("\xEF\xBB\xBF"))
        Text.remove(0, 3);
    qsizetype at = 0;
    while (at < Text.size() && (Text[at] == ' ' || Text[at] == '\t' || Text[at] == '\r' || Text[at] == '\n'))
        ++at;
    if (Text.mid(at, 5) == "<?xml" && at + 5 < Text.size() &&
        QByteArrayView(" \t\r\n?").contains(Text[at + 5])) {
        const qsizetype end = Text.indexOf("?>", at);
        if (end >= 0)
            Text.remove(0, end + 2);
    }
    return Text;
}

} // namespace

QByteArray JoinResults(const QList<QByteArray> &Results)
{
    QByteArray text;
    for (const QByteArray &result : Results)
        text += result + "\r\n";
    return text;
}

QByteArray WrapResults(const QList<QByteArray> &Results)
{
    if (Results.size() < 2)
        return JoinResults(Results);
    QByteArray text = "<Multi_Decoder_Result>\r\n";
    for (const QByteArray &result : Results)
        text += withoutDeclaration(ResultTextAsUtf8(result)) + "\r\n";
    text += "\r\n</Multi_Decoder_Result>";
    return text;
}

QByteArray ResultFileText(const QByteArray &Text)
{
    QByteArray out;
    out.reserve(Text.size() + Text.size() / 32 + 2);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(Text.constData() + lineStart, i - lineStart);
        out.append("\r\n");
        if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < Text.size()) {
        out.append(Text.constData() + lineStart, Text.size() - lineStart);
        out.append("\r\n");
    }
    return out;
}

QStringList ViewerArguments(const QString &Template, const QString &Placeholder, const QString &Path)
{
    if (!Template.contains(Placeholder, Qt::CaseInsensitive))
        return {Path};
    QStringList arguments = QProcess::splitCommand(Template);
    const QRegularExpression placeholder(QRegularExpression::escape(Placeholder),
                                         QRegularExpression::CaseInsensitiveOption);
    for (QString &argument : arguments) {
        // Replaced piece by piece so that a path holding the placeholder is not searched again.
        QString filled;
        qsizetype from = 0;
        for (auto match = placeholder.globalMatch(argument); match.hasNext();) {
            const auto m = match.next();
            filled += argument.mid(from, m.capturedStart() - from) + Path;
            from = m.capturedEnd();
        }
        argument = filled + argument.mid(from);
    }
    return arguments;
}

} // namespace results
