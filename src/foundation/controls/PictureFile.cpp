/*
 * Encodes the picture wholly in memory, with the encoder chosen by the lower-cased extension, and
 * only then hands the bytes to SaveFileBytes. A picture that cannot be encoded therefore never
 * reaches the file.
 */
#include "PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "FileUtil.h"
#include "GifPicture.h"
#include "Numbers.h"
#include "SafeFile.h"

namespace {

std::string QtPictureBytes(const QImage& picture, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format, so it is named here.
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture)) return {};
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace

std::string PictureFileBytes(const QImage& picture, const std::string& path) {
    const std::string extension = LowCaseText(ExtNoDot(path));
    if (extension == "png") return QtPictureBytes(picture, "png");
    if (extension == "gif") return GifPictureBytes(picture);
    if (extension == "jpg") return QtPictureBytes(picture, "jpeg");
    // Also reached by chart.jpeg or a name without an extension.
    return QtPictureBytes(picture, "bmp");
}

int SavePictureFile(const QImage& picture, const std::string& path) {
    const std::string bytes = PictureFileBytes(picture, path);
    if (bytes.empty()) return SaveFailed;
    return SaveFileBytes(path, bytes);
}
