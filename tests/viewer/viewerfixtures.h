#pragma once
// Files the viewer's tests open, made by the tests themselves: pictures, zip archives written
// with minizip, gzip data written with zlib and sparse files of any size.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace viewertest {

void WriteBytes(const QString &Path, const QByteArray &Bytes);
QByteArray ReadBytes(const QString &Path);
// A file of Size bytes that takes no room on disk.
void MakeSparseFile(const QString &Path, std::int64_t Size);
// Entries in their order: name, content.
void MakeZip(const QString &Path, const std::vector<std::pair<QByteArray, QByteArray>> &Entries);
// One entry whose attributes mark it as a symbolic link to Target, as Unix zip programs store one.
void MakeZipWithLink(const QString &Path, const QByteArray &Name, const QByteArray &Target);
void MakeGzip(const QString &Path, const QByteArray &Content);
// A small picture in Format ("PNG", "BMP", "JPG", "TIFF"), as Qt's writers make it.
QByteArray PictureBytes(const char *Format);
// A 1 x 1 GIF (Qt has no GIF writer).
QByteArray GifBytes();
// A WAV file: 16-bit mono PCM, a 440 Hz tone of the given length.
QByteArray SineWav(double Seconds);
// An uncompressed YUV 4:2:0 video (YUV4MPEG2) of one flat colour, frames 320 x 240 at 25 a second.
QByteArray FlatColourVideo(int Frames, quint8 Y, quint8 U, quint8 V);

} // namespace viewertest
