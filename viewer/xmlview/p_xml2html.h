#pragma once
// The web display of a result: the XML turned into an HTML page by the stylesheet the program
// carries. The transformation reads nothing but its two texts: no network, no other files.
#include "resultdocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace xmlview {

// The output of Xsl applied to Xml as UTF-8 text; nothing when either does not parse, the
// transformation fails or its output is empty (Error then says why).
std::optional<QByteArray> TransformXmlWithXsl(const QByteArray &xml, const QByteArray &xsl, QString *error = nullptr);

// The stylesheet of the web display.
QByteArray webDisplayStylesheet();

// Writes the page that stylesheet makes of the loaded document (in its current state) through a
// temporary file and a rename; false (and the file untouched) on any failure.
bool WriteHtmlView(const ResultDocument &doc, const QString &fileName, QString *error = nullptr);

} // namespace xmlview
