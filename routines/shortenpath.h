#pragma once
// Shortening a path for a narrow cell or label: leading folders give way to "..." until the
// text fits, and at last only the file name is left.
#include <QString>

#include <functional>

class QFontMetrics;

// Width of a text in pixels, as the painting font measures it.
using TextWidthFunction = std::function<int(const QString &)>;

// Path itself when it holds no "/" or fits MaxWidth; else "/.../" + the trailing folders that
// fit + the file name (the leading "/" kept for an absolute path), else the file name alone.
QString ShortenPathToWidth(const QString &Path, const TextWidthFunction &TextWidth, int MaxWidth);
QString ShortenPathToWidth(const QString &Path, const QFontMetrics &Metrics, int MaxWidth);
