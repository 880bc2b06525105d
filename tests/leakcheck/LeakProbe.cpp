// A program that leaks on purpose, after loading a library with dynamic thread-local storage the
// way printing does (Qt's JPEG writer loads libjpeg, whose SIMD detection is thread-local). The
// test around it passes only when LeakSanitizer reports the leak: the options the test command
// gives the sanitizers must keep leak checking on, also where dynamic TLS is in play.
#include <cstring>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

namespace {
char* volatile lost = nullptr;
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!QImageWriter(&jpeg, "jpeg").write(picture)) return 2;

    lost = new char[64];
    std::memset(lost, 1, 64);
    lost = nullptr;
    return 0;
}
