#pragma once
// Hints of the owner-drawn controls carry file names, patterns and filter texts: they are shown
// as plain text, never interpreted as markup.
#include <QString>

class QWidget;

// The tool tip that shows Text literally, line breaks (CR LF or LF) kept.
QString PlainToolTip(const QString &Text);
void SetPlainHint(QWidget *Widget, const QString &Text);
