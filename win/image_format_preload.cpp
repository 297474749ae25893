#include "win/image_format_preload.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace kuvix::win {

std::thread preloadImageFormats()
{
    return std::thread([] {
        // A PNG signature alone: enough for the reader to look for a handler, which asks
        // every plugin whether it reads the format, and nothing to decode.
        QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        QBuffer buffer(&signature);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.canRead();
    });
}

} // namespace kuvix::win
