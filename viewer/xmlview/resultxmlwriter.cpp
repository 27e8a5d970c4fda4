#include "resultxmlwriter.h"

#include <QSaveFile>

#include <string>

namespace xmlview {
namespace {

void appendEscaped(std::string &out, std::string_view text, bool attribute)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        default:
            out += c;
        }
    }
}

void appendNode(std::string &out, const ResultDocument &doc, NodeId node)
{
    switch (doc.kind(node)) {
    case NodeKind::Text:
        appendEscaped(out, doc.content(node), false);
        return;
    case NodeKind::CData:
        out.append("<![CDATA[").append(doc.content(node)).append("]]>");
        return;
    case NodeKind::Comment:
        out.append("<!--").append(doc.content(node)).append("-->");
        return;
    case NodeKind::ProcessingInstruction:
        out.append("<?").append(doc.name(node));
        if (!doc.content(node).empty())
            out.append(" ").append(doc.content(node));
        out.append("?>");
        return;
    case NodeKind::Element:
        break;
    }
    out.append("<").append(doc.name(node));
    for (std::uint32_t i = 0; i < doc.attributeCount(node); ++i) {
        out.append(" ").append(doc.attributeName(node, i)).append("=\"");
        appendEscaped(out, doc.attributeValue(node, i), true);
        out += '"';
    }
    const std::uint32_t children = doc.childCount(node);
    if (children == 0) {
        out += "/>";
        return;
    }
    out += '>';
    // Children go a line each, so the file stays readable, unless a text among them would
    // take the line breaks in.
    bool lined = true;
    for (std::uint32_t i = 0; i < children && lined; ++i)
        lined = doc.kind(doc.child(node, i)) != NodeKind::Text && doc.kind(doc.child(node, i)) != NodeKind::CData;
    for (std::uint32_t i = 0; i < children; ++i) {
        if (lined)
            out += '\n';
        appendNode(out, doc, doc.child(node, i));
    }
    if (lined)
        out += '\n';
    out.append("</").append(doc.name(node)).append(">");
}

} // namespace

QByteArray resultXmlText(const ResultDocument &doc)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (doc.documentElement() != NoNode)
        appendNode(out, doc, doc.documentElement());
    out += '\n';
    return QByteArray(out.data(), qsizetype(out.size()));
}

bool writeFileReplacing(const QString &fileName, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    return file.commit() || fail(file.errorString());
}

bool saveResultXml(const ResultDocument &doc, const QString &fileName, QString *error)
{
    if (doc.documentElement() == NoNode) {
        if (error)
            *error = QStringLiteral("no result is loaded");
        return false;
    }
    return writeFileReplacing(fileName, resultXmlText(doc), error);
}

} // namespace xmlview
