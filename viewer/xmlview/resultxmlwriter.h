#pragma once
// The loaded result written back as XML text, in its current state: with the lengths the view
// gave its messages. Layout whitespace that the load dropped is not restored.
#include "resultdocument.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace xmlview {

QByteArray resultXmlText(const ResultDocument &doc);
// Writes through a temporary file renamed over FileName what Write puts into it (false when that
// failed); on failure FileName is untouched and Error says why.
bool writeFileThrough(const QString &fileName, const std::function<bool(QIODevice &)> &write, QString *error = nullptr);
// Bytes written so.
bool writeFileReplacing(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);
// The result's XML text written so.
bool saveResultXml(const ResultDocument &doc, const QString &fileName, QString *error = nullptr);

} // namespace xmlview
