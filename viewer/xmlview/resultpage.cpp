#include "resultpage.h"
#include "resultxmlwriter.h"

#include <QIODevice>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace xmlview {
namespace {

// Kept in step with the stylesheet xtreeview.xsl, which describes the same page.
constexpr std::string_view pageHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>Decoder Result</title>\n<style>\n"
    "body { font-family: \"Courier New\", monospace; font-size: 10pt; color: #000080; background: #FFFBF0; margin: 8px; }\n"
    "h1 { font-family: Arial, sans-serif; font-size: 14pt; margin: 0 0 8px 0; }\n"
    "input.all { display: none; }\n"
    "input.toggle { -webkit-appearance: none; appearance: none; margin: 0 2px 0 0; border: none; width: 1.2em; cursor: pointer; color: #800000; }\n"
    "input.toggle::before { content: \"-\"; }\n"
    "input.toggle:not(:checked)::before { content: \"+\"; }\n"
    "label.button { display: inline-block; font-family: Arial, sans-serif; font-size: 9pt; padding: 2px 10px; margin: 0 4px 8px 0;\n"
    "  border: 1px solid #808080; background: #E0E0E0; color: #000000; cursor: pointer; }\n"
    "input.all:checked + label.button { background: #000080; color: #FFFFFF; }\n"
    "ul { list-style: none; margin: 0; padding-left: 18px; }\n"
    ".tree > ul { padding-left: 0; }\n"
    "span.name { color: #800000; }\n"
    ".toggle:not(:checked) ~ ul { display: none; }\n"
    "#collapse-all:checked ~ .tree .toggle ~ ul { display: none; }\n"
    "#expand-all:checked ~ .tree .toggle ~ ul { display: block; }\n"
    "span.leafname { color: #000080; }\n"
    "span.pos { color: #808080; }\n"
    "span.value { color: #008000; }\n"
    "span.dr { color: #000000; }\n"
    "span.msgno { color: #808080; }\n"
    "a.info { color: #000080; font-weight: bold; text-decoration: none; border: 1px solid #000080; padding: 0 3px; margin-left: 4px; }\n"
    "div.addinfo { display: none; position: fixed; right: 8px; top: 8px; max-width: 45%; white-space: pre-wrap;\n"
    "  background: #FFFFE0; border: 1px solid #808080; padding: 6px; color: #000000; }\n"
    "div.addinfo:target { display: block; }\n"
    "</style>\n</head>\n<body>\n<h1>Decoder Result</h1>\n"
    "<input type=\"radio\" name=\"all\" id=\"by-node\" class=\"all\" checked><label for=\"by-node\" class=\"button\">By Node</label>\n"
    "<input type=\"radio\" name=\"all\" id=\"expand-all\" class=\"all\"><label for=\"expand-all\" class=\"button\">Expand All</label>\n"
    "<input type=\"radio\" name=\"all\" id=\"collapse-all\" class=\"all\"><label for=\"collapse-all\" class=\"button\">Collapse All</label>\n"
    "<div class=\"tree\">\n<ul>\n";

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

bool isInfoLink(std::string_view name)
{
    for (const std::string_view start : {"linkid", "textid", "LINKID", "TEXTID", "LinkId", "TextId"})
        if (name.substr(0, start.size()) == start)
            return true;
    return false;
}

class PageWriter
{
public:
    PageWriter(const ResultDocument &doc, QIODevice &file) : m_doc(doc), m_file(file) {}

    bool write()
    {
        put(pageHead);
        const NodeId root = m_doc.documentElement();
        int message = 0;
        for (std::uint32_t i = 0; root != NoNode && i < m_doc.childCount(root); ++i) {
            const NodeId top = m_doc.child(root, i);
            if (!m_doc.isElement(top) || sameLetters(m_doc.name(top), "JQT_RequestInputData")
                || sameLetters(m_doc.name(top), "JQT_RequestAddInfo"))
                continue;
            writeTree(top, ++message);
        }
        put("</ul>\n</div>\n");
        for (std::uint32_t i = 0; root != NoNode && i < m_doc.childCount(root); ++i) {
            const NodeId holder = m_doc.child(root, i);
            if (!m_doc.isElement(holder) || !sameLetters(m_doc.name(holder), "JQT_RequestAddInfo"))
                continue;
            for (std::uint32_t k = 0; k < m_doc.childCount(holder); ++k) {
                const NodeId info = m_doc.child(holder, k);
                if (!m_doc.isElement(info))
                    continue;
                put("<div class=\"addinfo\" id=\"");
                putEscaped(m_doc.name(info), true);
                put("\">");
                putTextOf(info);
                put("</div>\n");
            }
        }
        put("</body>\n</html>\n");
        return flush();
    }

private:
    // The open branches are kept in a list, not on the call stack: a result may nest deeper than
    // the stack would take.
    void writeTree(NodeId top, int message)
    {
        struct Open
        {
            NodeId element;
            std::uint32_t next;
        };
        std::vector<Open> open;
        const auto enter = [&](NodeId element, int number) {
            if (openItem(element, number))
                open.push_back({element, 0});
        };
        enter(top, message);
        while (!open.empty() && m_ok) {
            Open &at = open.back();
            if (at.next < m_doc.childCount(at.element)) {
                const NodeId child = m_doc.child(at.element, at.next++);
                if (m_doc.isElement(child))
                    enter(child, 0);
                continue;
            }
            put("</ul></li>\n");
            open.pop_back();
        }
    }

    // An item of the tree; true when it is a branch whose list stays open for its children.
    bool openItem(NodeId element, int message)
    {
        bool branch = false;
        for (std::uint32_t i = 0; i < m_doc.childCount(element) && !branch; ++i)
            branch = m_doc.isElement(m_doc.child(element, i));
        put(branch ? "<li><input type=\"checkbox\" class=\"toggle\" checked><span class=\"name\">"
                   : "<li><span class=\"leafname\">");
        putEscaped(m_doc.name(element), false);
        put("</span>");
        if (message > 0) {
            put("<span class=\"msgno\"> #");
            put(std::to_string(message));
            put("</span>");
        }
        if (!branch && hasVisibleText(element)) {
            put("<span class=\"value\"> ");
            putTextOf(element);
            put("</span>");
        }
        putDetails(element);
        put(branch ? "<ul>" : "</li>\n");
        return branch;
    }

    void putDetails(NodeId element)
    {
        if (const auto pos = m_doc.attribute(element, "pos")) {
            put("<span class=\"pos\"> [");
            putEscaped(*pos, false);
            put("]</span>");
        }
        if (const auto dr = m_doc.attribute(element, "dr")) {
            put("<span class=\"dr\"> ");
            putEscaped(*dr, false);
            put("</span>");
        }
        for (std::uint32_t i = 0; i < m_doc.attributeCount(element); ++i) {
            const std::string_view name = m_doc.attributeName(element, i);
            if (!isInfoLink(name))
                continue;
            put("<a class=\"info\" href=\"#");
            putEscaped(m_doc.attributeValue(element, i), true);
            put("\" title=\"");
            putEscaped(name, true);
            put("\">i</a>");
        }
    }

    // The text of an element as XPath gives it: every text below it in document order. The
    // subtree is a run of ids, so no walk down and up is needed.
    template<typename Each>
    void forTexts(NodeId element, Each each) const
    {
        const NodeId end = m_doc.subtreeEnd(element);
        for (NodeId id = element + 1; id < end; ++id)
            if ((m_doc.kind(id) == NodeKind::Text || m_doc.kind(id) == NodeKind::CData) && !each(m_doc.content(id)))
                return;
    }

    bool hasVisibleText(NodeId element) const
    {
        bool visible = false;
        forTexts(element, [&visible](std::string_view text) {
            visible = std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
            return !visible;
        });
        return visible;
    }

    void putTextOf(NodeId element)
    {
        forTexts(element, [this](std::string_view text) {
            putEscaped(text, false);
            return true;
        });
    }

    void putEscaped(std::string_view text, bool attribute)
    {
        for (const char c : text) {
            switch (c) {
            case '&':
                put("&amp;");
                break;
            case '<':
                put("&lt;");
                break;
            case '>':
                put("&gt;");
                break;
            case '"':
                if (attribute) {
                    put("&quot;");
                    break;
                }
                [[fallthrough]];
            default:
                m_buffer += c;
            }
        }
        if (m_buffer.size() >= flushSize)
            flush();
    }

    void put(std::string_view text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= flushSize)
            flush();
    }

    bool flush()
    {
        if (m_ok && !m_buffer.empty())
            m_ok = m_file.write(m_buffer.data(), qint64(m_buffer.size())) == qint64(m_buffer.size());
        m_buffer.clear();
        return m_ok;
    }

    static constexpr std::size_t flushSize = 1 << 20;
    const ResultDocument &m_doc;
    QIODevice &m_file;
    std::string m_buffer;
    bool m_ok = true;
};

} // namespace

bool writeResultPage(const ResultDocument &doc, const QString &fileName, QString *error)
{
    return writeFileThrough(fileName, [&doc](QIODevice &file) { return PageWriter(doc, file).write(); }, error);
}

} // namespace xmlview
