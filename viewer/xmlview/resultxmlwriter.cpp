#include "resultxmlwriter.h"

#include <QSaveFile>

#include <string>
#include <vector>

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

// Children go a line each, so the file stays readable, unless a text among them would take the
// line breaks in.
bool childrenLined(const ResultDocument &doc, NodeId element)
{
    for (std::uint32_t i = 0; i < doc.childCount(element); ++i) {
        const NodeKind kind = doc.kind(doc.child(element, i));
        if (kind == NodeKind::Text || kind == NodeKind::CData)
            return false;
    }
    return true;
}

void appendLeaf(std::string &out, const ResultDocument &doc, NodeId node)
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
        return;
    }
}

void appendStartTag(std::string &out, const ResultDocument &doc, NodeId element)
{
    out.append("<").append(doc.name(element));
    for (std::uint32_t i = 0; i < doc.attributeCount(element); ++i) {
        out.append(" ").append(doc.attributeName(element, i)).append("=\"");
        appendEscaped(out, doc.attributeValue(element, i), true);
        out += '"';
    }
    out += doc.childCount(element) == 0 ? "/>" : ">";
}

// The open elements are kept in a list, not on the call stack: a result may nest deeper than
// the stack would take.
void appendTree(std::string &out, const ResultDocument &doc, NodeId top)
{
    struct Open
    {
        NodeId element;
        std::uint32_t next;
        bool lined;
    };
    std::vector<Open> open;
    const auto enter = [&](NodeId node) {
        if (!doc.isElement(node)) {
            appendLeaf(out, doc, node);
            return;
        }
        appendStartTag(out, doc, node);
        if (doc.childCount(node) > 0)
            open.push_back({node, 0, childrenLined(doc, node)});
    };
    enter(top);
    while (!open.empty()) {
        Open &at = open.back();
        if (at.next < doc.childCount(at.element)) {
            if (at.lined)
                out += '\n';
            enter(doc.child(at.element, at.next++));
            continue;
        }
        if (at.lined)
            out += '\n';
        out.append("</").append(doc.name(at.element)).append(">");
        open.pop_back();
    }
}

} // namespace

QByteArray resultXmlText(const ResultDocument &doc)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (doc.documentElement() != NoNode)
        appendTree(out, doc, doc.documentElement());
    out += '\n';
    return QByteArray(out.data(), qsizetype(out.size()));
}

bool writeFileThrough(const QString &fileName, const std::function<bool(QIODevice &)> &write, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!write(file)) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    return file.commit() || fail(file.errorString());
}

bool writeFileReplacing(const QString &fileName, const QByteArray &bytes, QString *error)
{
    return writeFileThrough(fileName, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, error);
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
