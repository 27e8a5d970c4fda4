#include "nodedetails.h"

#include "platform/cp1252.h"

namespace xmlview {
namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The value of an element that holds one text; empty otherwise.
QString elementValue(const ResultDocument &doc, NodeId element)
{
    if (element == NoNode || !doc.isElement(element) || doc.childCount(element) != 1)
        return {};
    const NodeId only = doc.child(element, 0);
    return doc.kind(only) == NodeKind::Text || doc.kind(only) == NodeKind::CData ? fromUtf8(doc.content(only)) : QString();
}

QString addInfoText(const ResultTree &tree, std::string_view name)
{
    const ResultDocument &doc = tree.document();
    const NodeId holder = tree.addInfoNode();
    if (holder == NoNode)
        return {};
    for (std::uint32_t i = 0; i < doc.childCount(holder); ++i) {
        const NodeId entry = doc.child(holder, i);
        if (doc.isElement(entry) && doc.name(entry) == name)
            return elementValue(doc, entry);
    }
    return {};
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

QString BuildAttributeInfo(const ResultTree &tree, const TreeRow &row)
{
    QString info;
    if (row.isNull() || row.isAttribute() || !tree.document().isElement(row.node))
        return info;
    const ResultDocument &doc = tree.document();
    const bool decoderResult = tree.options().decoderResultMode;
    for (std::uint32_t i = 0; i < doc.attributeCount(row.node); ++i) {
        const std::string_view value = doc.attributeValue(row.node, i);
        if (!decoderResult) {
            info += fromUtf8(doc.attributeName(row.node, i)) + QStringLiteral(" : ") + fromUtf8(value) + QLatin1Char('\n');
            continue;
        }
        const QString name = fromUtf8(doc.attributeName(row.node, i)).toUpper();
        if (name.contains(QLatin1String("TEXTID")))
            info += addInfoText(tree, value) + QLatin1Char('\n');
        if (name.contains(QLatin1String("LINKID")))
            info += addInfoText(tree, value) + QLatin1Char('\n');
    }
    return info;
}

std::optional<QString> hexPairsAsText(const QString &hex, bool ascii)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        char byte = char(high * 16 + low);
        if (ascii && uchar(byte) < 32)
            byte = char(127);
        bytes.append(byte);
    }
    return platform::cp1252ToString(bytes);
}

QString inputDataHex(const ResultTree &tree)
{
    const NodeId holder = tree.inputDataNode();
    if (holder == NoNode)
        return {};
    const ResultDocument &doc = tree.document();
    const NodeId first = doc.firstChild(holder);
    if (first == NoNode)
        return {};
    QString digits;
    const QString text = doc.isElement(first) ? elementValue(doc, first) : fromUtf8(doc.content(first));
    for (const QChar c : text)
        if (hexDigit(c) >= 0)
            digits += c;
    if (digits.size() % 2)
        digits.prepend(QLatin1Char('0'));
    return digits;
}

QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace xmlview
