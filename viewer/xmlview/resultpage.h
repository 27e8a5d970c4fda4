#pragma once
// The web display's page of a result, written straight from the loaded document as it is walked:
// the page the program's stylesheet describes, without a second copy of the document, a
// transformation tree or the whole page in memory. A result of a million messages costs a few
// megabytes of buffer, and no nesting depth reaches the call stack.
#include "resultdocument.h"

#include <QString>

namespace xmlview {

// Writes the page through a temporary file renamed over FileName; on failure FileName is
// untouched and Error says why.
bool writeResultPage(const ResultDocument &doc, const QString &fileName, QString *error = nullptr);

} // namespace xmlview
