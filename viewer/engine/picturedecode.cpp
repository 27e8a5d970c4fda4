#include "viewer/engine/picturedecode.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace pagelyn {

namespace {

// The most pixels a picture may have: a hostile header must not make us allocate gigabytes.
constexpr qint64 MaxPixels = 256LL * 1024 * 1024;

QImage readWith(QImageReader &reader)
{
    reader.setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)));
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage byContent(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? readWith(reader) : QImage();
}

QImage byFormat(const QString &path, const QByteArray &format)
{
    if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format))
        return {};
    QImageReader reader(path, format);
    return readWith(reader);
}

struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void noMessage(j_common_ptr) {}

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// Everything the decoder touches after setjmp lives outside this frame, so a jump out of the
// library leaves nothing undefined behind.
bool decodeJpegInto(std::FILE *file, jpeg_decompress_struct &info, JpegError &error, QImage &image)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || qint64(info.output_width) * info.output_height > MaxPixels)
        return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (image.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QString &Path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(Path).constData(), "rb"));
    if (!file)
        return {};
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    error.manager.output_message = noMessage;
    QImage image;
    const bool decoded = decodeJpegInto(file.get(), info, error, image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : QImage();
}

QImage DecodePicture(const QString &Path)
{
    QImage image = byContent(Path);
    if (image.isNull())
        image = byFormat(Path, QFileInfo(Path).suffix().toLower().toLatin1());
    if (image.isNull())
        image = byFormat(Path, "bmp");
    if (image.isNull())
        image = DecodeJpeg(Path);
    return image;
}

} // namespace pagelyn
