#include "core/text/read_3dl_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace kuvix {
namespace {

// Texts of line ends, lone CRs and LFs, commas and other bytes, with lines short and long
// (beyond the searches' steps of eight, sixteen and sixty-four bytes).
std::string randomText(std::mt19937& random, std::size_t length)
{
    static const char bytes[] = "\r\n\r\n,,ab ;1\t";
    std::string text;
    for (std::size_t k = 0; k < length; ++k) {
        const unsigned pick = random() % 100;
        text += pick < 3 ? '\r' : pick < 6 ? '\n' : pick < 9 ? "\r\n"[k % 2] : bytes[random() % (sizeof bytes - 1)];
        if (random() % 40 == 0)
            text += std::string(random() % 90, 'x');
    }
    return text;
}

TEST(LoadText, LineEndsAreTheNextCrLfAndLoneLineFeedsGetACr)
{
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = randomText(random, random() % 300);
        // Every LF without a CR before it gets one, nothing else changes.
        std::string expected;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
                expected += '\r';
            expected += bytes[at];
        }
        ASSERT_EQ(withCrLfLineEnds(bytes), expected);
        const LoadText text(bytes);
        const std::string_view all = text.bytes();
        for (std::size_t from = 0; from <= all.size(); from += 1 + random() % 7) {
            const std::size_t crLf = all.find("\r\n", from);
            ASSERT_EQ(text.lineEnd(from), crLf == std::string_view::npos ? all.size() : crLf) << "from " << from;
        }
    }
}

// Splitting at commas, with the bytes after the line readable (as a file's next lines are)
// or not: the fields of a plain split, the rest left when no comma is.
TEST(Fields, NextSplitsAtEachCommaWhateverFollowsTheLine)
{
    std::mt19937 random(6);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = randomText(random, random() % 60) + ",,12,";
        const std::size_t length = random() % (text.size() + 1);
        const std::string_view line(text.data(), length);
        for (const char* readable : {line.data() + line.size(), text.data() + text.size()}) {
            Fields fields(line, readable);
            std::string_view rest = line;
            for (int k = 0; k < 12; ++k) {
                const std::size_t comma = rest.find(',');
                const std::string_view expected = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
                const std::string_view field = fields.next();
                ASSERT_EQ(field, expected) << "line '" << line << "' field " << k;
                if (comma != std::string_view::npos) {
                    ASSERT_EQ(field.data(), rest.data());
                    rest = rest.substr(comma + 1);
                }
                ASSERT_EQ(fields.rest().data(), rest.data());
                ASSERT_EQ(fields.rest().size(), rest.size());
            }
        }
    }
}

// The last pass over a text of megabytes gives the text behind it back as it goes, also over
// its last large page: once every line is read, only the last small step of text may still be
// held (the pages given back read as zeros), and every line read was whole.
TEST(LineReader, TheLastPassGivesBackAllButTheLastStepOfText)
{
    for (const std::size_t lines : {std::size_t(70000), std::size_t(140000), std::size_t(300000)}) {
        std::string file;
        for (std::size_t i = 0; i < lines; ++i)
            file += "P" + std::to_string(i) + ",1.5,-2,3\r\n";
        LoadText text(file);
        const std::string what = std::to_string(text.size()) + " bytes";
        LineReader reader(text, LineReader::GivingBack{});
        std::string_view line;
        std::size_t read = 0;
        while (reader.next(line) && !line.empty()) {
            ASSERT_EQ(line, "P" + std::to_string(read) + ",1.5,-2,3") << what;
            ++read;
        }
        EXPECT_EQ(read, lines) << what;
        const std::size_t held = std::size_t(256) << 10;
        ASSERT_GT(text.size(), held) << what;
        const std::string_view behind = text.bytes().substr(0, text.size() - held);
        EXPECT_EQ(behind.find_first_not_of('\0'), std::string_view::npos)
            << what << ": text held at " << behind.find_first_not_of('\0');
    }
}

} // namespace
} // namespace kuvix
