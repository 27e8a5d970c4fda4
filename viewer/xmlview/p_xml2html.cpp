#include "p_xml2html.h"

#include "resultpage.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <memory>

namespace xmlview {
namespace {

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
struct StylesheetFree
{
    void operator()(xsltStylesheet *style) const { xsltFreeStylesheet(style); }
};
struct ContextFree
{
    void operator()(xsltTransformContext *context) const { xsltFreeTransformContext(context); }
};
struct PrefsFree
{
    void operator()(xsltSecurityPrefs *prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// No network, no DTD loading, no entity expansion: the texts are read as they stand. Large
// results need the parser's huge mode.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOBLANKS;

std::unique_ptr<xmlDoc, DocFree> parse(const QByteArray &text, const char *name)
{
    return std::unique_ptr<xmlDoc, DocFree>(xmlReadMemory(text.constData(), int(text.size()), name, nullptr, parseOptions));
}

} // namespace

std::optional<QByteArray> TransformXmlWithXsl(const QByteArray &xml, const QByteArray &xsl, QString *error)
{
    const auto fail = [error](const char *why) -> std::optional<QByteArray> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    if (xml.size() > INT_MAX || xsl.size() > INT_MAX)
        return fail("the document is too large");
    auto source = parse(xml, "result.xml");
    if (!source)
        return fail("the result is not well-formed XML");
    auto styleDoc = parse(xsl, "stylesheet.xsl");
    if (!styleDoc)
        return fail("the stylesheet is not well-formed XML");
    // The stylesheet takes the document over once parsed, also when it fails to compile.
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(styleDoc.get()));
    if (!style)
        return fail("the stylesheet is not valid XSLT");
    styleDoc.release();

    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    for (const xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                            XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, ContextFree> context(xsltNewTransformContext(style.get(), source.get()));
    if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0)
        return fail("the transformation could not be prepared");
    std::unique_ptr<xmlDoc, DocFree> result(xsltApplyStylesheetUser(style.get(), source.get(), nullptr, nullptr, nullptr, context.get()));
    if (!result || context->state != XSLT_STATE_OK)
        return fail("the transformation failed");
    xmlChar *output = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&output, &length, result.get(), style.get()) != 0 || !output || length <= 0) {
        xmlFree(output);
        return fail("the transformation gave no output");
    }
    QByteArray page(reinterpret_cast<const char *>(output), length);
    xmlFree(output);
    return page;
}

QByteArray webDisplayStylesheet()
{
    QFile resource(QStringLiteral(":/xmlview/xtreeview.xsl"));
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

bool WriteHtmlView(const ResultDocument &doc, const QString &fileName, QString *error)
{
    // The page the stylesheet describes, written as the document is walked: the transformation
    // would hold the document twice over and the whole page, some ten gigabytes for a result of
    // a million messages.
    return writeResultPage(doc, fileName, error);
}

} // namespace xmlview
