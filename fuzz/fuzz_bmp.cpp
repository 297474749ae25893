// Feeds arbitrary bytes to the bitmap reader through its file entry point (the bounded,
// non-blocking file read, then the decoding): every input must either give a canvas or a
// BmpError, never a read outside the data.
#include "fuzz/fuzz_input_file.h"
#include "platform/gdi/bmp_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::string path = kuvix::writeFuzzInput(".bmp", data, size);
        if (path.empty())
            return 0;
        const kuvix::gdi::RasterCanvas canvas = kuvix::gdi::readBmpFile(path);
        // Touch the corners so a canvas of a wrong size shows up under the sanitizer.
        if (canvas.width() > 0 && canvas.height() > 0) {
            volatile auto first = canvas.pixel(0, 0);
            volatile auto last = canvas.pixel(canvas.width() - 1, canvas.height() - 1);
            (void)first;
            (void)last;
        }
    } catch (const kuvix::gdi::BmpError&) {
    }
    return 0;
}
