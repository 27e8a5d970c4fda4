#pragma once
// Choosing the view from a processed file's content: decoder-result XML, then HTML, then audio or
// video by the file's extension, else hex. Pictures are tried before (picturedecode.h).
#include <QString>
#include <QStringList>

#include <cstdint>

class QIODevice;

namespace pagelyn {

// The views of the main window, numbered as the window stores them.
enum TViewKind : std::uint8_t { vkNone = 0, vkImage = 1, vkHex = 2, vkText = 3, vkHtml = 4, vkMedia = 5, vkXml = 6 };

// The extensions played as audio/video, with their dot, in the viewer's order.
QStringList MediaExtensions();

// True when the whole content is well-formed XML. It is read in blocks and the test stops at the
// first fault, so a large file that is not XML costs one block. No network, no external entities.
bool IsXmlStream(QIODevice &Data);

// True when the first 100 bytes, cut at the first zero byte, hold "<HTML" in any case.
bool IsHtmlStream(QIODevice &Data);

// Path: the processed file (its extension decides the media test). MediaAvailable: the
// audio/video view can play.
TViewKind DetectFileKind(QIODevice &Data, const QString &Path, const QStringList &MediaExt, bool MediaAvailable);

} // namespace pagelyn
