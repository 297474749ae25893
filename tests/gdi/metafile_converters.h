#pragma once
// The programs of the desktop that read a metafile and write a PNG from the command line,
// and what a test needs to look at their PNG: a decoder and the box the picture fills.
#include "platform/gdi/colour.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kuvix::gdi::test {

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    Colour at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Decodes an 8-bit RGB or RGBA PNG, with the system's zlib loaded at run time (the test
// links nothing for this). Fails the test on anything else.
inline std::optional<Image> readPng(const std::filesystem::path& path)
{
    using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    void* zlib = ::dlopen("libz.so.1", RTLD_NOW);
    if (!zlib) {
        ADD_FAILURE() << "zlib is not available to decode " << path;
        return std::nullopt;
    }
    const auto uncompress = reinterpret_cast<Uncompress>(::dlsym(zlib, "uncompress"));
    const std::vector<std::uint8_t> file = fileBytes(path);
    const auto u32 = [&file](std::size_t at) {
        return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8
             | std::uint32_t(file[at + 3]);
    };
    if (file.size() < 8 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G' || !uncompress) {
        ADD_FAILURE() << path << " is not a PNG file";
        return std::nullopt;
    }
    Image image;
    int colourType = 0;
    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32(at);
        const std::string type(file.begin() + std::ptrdiff_t(at + 4), file.begin() + std::ptrdiff_t(at + 8));
        if (at + 12 + length > file.size())
            break;
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            image.width = int(u32(data));
            image.height = int(u32(data + 4));
            colourType = file[data + 9];
            if (file[data + 8] != 8 || (colourType != 2 && colourType != 6) || file[data + 12] != 0) {
                ADD_FAILURE() << path << ": only 8-bit RGB(A) without interlace is decoded here";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), file.begin() + std::ptrdiff_t(data),
                              file.begin() + std::ptrdiff_t(data + length));
        }
        at += 12 + length;
    }
    const std::size_t channels = colourType == 6 ? 4 : 3;
    const std::size_t stride = std::size_t(image.width) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(image.height));
    unsigned long rawSize = raw.size();
    if (image.width <= 0 || uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != 0
        || rawSize != raw.size()) {
        ADD_FAILURE() << path << ": the pixel data does not decompress";
        return std::nullopt;
    }
    // Undo the per-row filters against the previous, already decoded row.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = &raw[std::size_t(y) * (stride + 1)];
        const int filter = in[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int left = i >= channels ? row[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= channels ? previous[i - channels] : 0;
            int predictor = 0;
            switch (filter) {
            case 1: predictor = left; break;
            case 2: predictor = up; break;
            case 3: predictor = (left + up) / 2; break;
            case 4: {
                const int estimate = left + up - upLeft;
                const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
                          toUpLeft = std::abs(estimate - upLeft);
                predictor = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
                break;
            }
            default: break;
            }
            row[i] = std::uint8_t(in[1 + i] + predictor);
        }
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &row[std::size_t(x) * channels];
            // Composite transparent pixels over white, as a viewer shows them.
            const int alpha = channels == 4 ? p[3] : 255;
            const auto over = [alpha](int value) { return std::uint8_t((value * alpha + 255 * (255 - alpha)) / 255); };
            image.pixels.push_back({over(p[0]), over(p[1]), over(p[2])});
        }
        previous = row;
    }
    return image;
}

// A program that reads metafiles and can write a PNG from the command line, with how to
// ask it.
struct Converter {
    const char* name;
    std::vector<const char*> programs;
    std::function<std::vector<std::string>(const std::filesystem::path& program, const std::filesystem::path& metafile,
                                           const std::filesystem::path& png)>
        arguments;
    // libwmf's renderer leaves out an ellipse filled with a pattern brush (the disc), which
    // the drawing programs show; its other shapes it draws.
    bool fillsPatternEllipses = true;
};

inline const std::vector<Converter>& converters()
{
    static const std::vector<Converter> all = {
        // libwmf's reader is a test dependency: the file is always read by a program
        // independent of ours. The desktop's drawing programs join in where installed.
        {"libwmf", {"wmf2gd"},
         [](const auto& program, const auto& metafile, const auto& png) {
             return std::vector<std::string>{program.string(), "-t", "png", "--maxwidth=480", "--maxheight=360",
                                             "--maxsize", "-o", png.string(), metafile.string()};
         },
         false},
        {"Inkscape", {"inkscape"},
         [](const auto& program, const auto& metafile, const auto& png) {
             return std::vector<std::string>{program.string(), "--export-type=png",
                                             "--export-filename=" + png.string(), "--export-width=480",
                                             metafile.string()};
         }},
        {"LibreOffice", {"soffice", "libreoffice"},
         [](const auto& program, const auto& metafile, const auto& png) {
             // A profile of its own, so the conversion neither needs nor touches the user's.
             const auto folder = png.parent_path();
             return std::vector<std::string>{program.string(),
                                             "-env:UserInstallation=file://" + (folder / "profile").string(),
                                             "--headless", "--convert-to", "png", "--outdir", folder.string(),
                                             metafile.string()};
         }},
    };
    return all;
}

// The smallest box holding every pixel that is not the white of the page around the
// picture: a reader may place the picture on a page of its own size.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
};

inline Box pictureBox(const Image& image)
{
    Box box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Colour c = image.at(x, y);
            if (c.red + c.green + c.blue < 3 * 230) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    return box;
}

} // namespace kuvix::gdi::test
