#include "tests/viewer/viewerfixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <minizip/zip.h>
#include <zlib.h>

namespace viewertest {

void WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    ASSERT_EQ(file.write(Bytes), Bytes.size());
}

QByteArray ReadBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MakeSparseFile(const QString &Path, std::int64_t Size)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.resize(Size));
}

void MakeZip(const QString &Path, const std::vector<std::pair<QByteArray, QByteArray>> &Entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(Path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto &[name, content] : Entries) {
        zip_fileinfo info {};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.constData(), unsigned(content.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void MakeZipWithLink(const QString &Path, const QByteArray &Name, const QByteArray &Target)
{
    zipFile zip = zipOpen64(QFile::encodeName(Path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info {};
    info.external_fa = 0120777u << 16; // S_IFLNK | 0777 in the Unix half
    // Made by Unix (3), version 2.0: the attributes are read as Unix modes.
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, Name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, -MAX_WBITS,
                                      DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 0, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, Target.constData(), unsigned(Target.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void MakeGzip(const QString &Path, const QByteArray &Content)
{
    gzFile gz = gzopen(QFile::encodeName(Path).constData(), "wb");
    ASSERT_NE(gz, nullptr);
    if (!Content.isEmpty()) {
        ASSERT_EQ(gzwrite(gz, Content.constData(), unsigned(Content.size())), Content.size());
    }
    ASSERT_EQ(gzclose(gz), Z_OK);
}

QByteArray PictureBytes(const char *Format)
{
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, Format)) << Format;
    return bytes;
}

QByteArray GifBytes()
{
    return QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
}

QByteArray SineWav(double Seconds)
{
    const int rate = 22050;
    const int samples = int(Seconds * rate);
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), pcm.data() + 2 * i);
    QByteArray wav;
    auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    u32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    u32(16); // format chunk: PCM, mono, rate, bytes per second, block align, bits
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

QByteArray FlatColourVideo(int Frames, quint8 Y, quint8 U, quint8 V)
{
    const int w = 320, h = 240;
    QByteArray video("YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg\n");
    QByteArray frame("FRAME\n");
    frame.append(QByteArray(w * h, char(Y)));
    frame.append(QByteArray(w * h / 4, char(U)));
    frame.append(QByteArray(w * h / 4, char(V)));
    for (int i = 0; i < Frames; ++i)
        video.append(frame);
    return video;
}

} // namespace viewertest
