#pragma once
// Decoding a processed file as a picture: by its content with the installed image readers, by
// its extension, as a bitmap from its start, and last as JPEG through libjpeg. A file no decoder
// takes gives a null image; no decoder fault reaches the caller.
#include <QImage>
#include <QString>

namespace pagelyn {

QImage DecodePicture(const QString &Path);

// The JPEG decoder of the last step, on its own: a null image unless the file is a JPEG.
QImage DecodeJpeg(const QString &Path);

} // namespace pagelyn
