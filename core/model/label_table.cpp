#include "core/model/label_table.h"

#include <cassert>
#include <limits>
#include <stdexcept>

namespace kuvix {

void LabelTable::reset(std::size_t size)
{
    // The texts go with the slots: a table of as many labels again keeps the buffer (a file
    // loaded again writes its labels into pages it already has), a much smaller one gives
    // it back.
    if (size < spans_.capacity() / 2)
        text_.release();
    refillZeroed(spans_, size);
    text_.clear();
    garbage_ = 0;
}

void LabelTable::setJoined(std::size_t i, std::string_view first, std::string_view second, std::string_view third)
{
    assert(i < spans_.size());
    const std::size_t length = first.size() + second.size() + third.size();
    {
        // The usual store of a load: parts from elsewhere into room the buffer has.
        const char* const begin = text_.data();
        const char* const end = begin + text_.size();
        auto outside = [&](std::string_view part) { return part.data() < begin || part.data() >= end; };
        const std::size_t offset = text_.size();
        if (length != 0 && offset + length <= text_.capacity() && offset + length <= std::numeric_limits<std::uint32_t>::max() &&
            outside(first) && outside(second) && outside(third)) {
            garbage_ += spans_[i].length;
            text_.append(first.data(), first.size());
            text_.append(second.data(), second.size());
            text_.append(third.data(), third.size());
            spans_[i] = Span{std::uint32_t(offset), std::uint32_t(length)};
            if (garbage_ > 4096 && garbage_ > text_.size() / 2)
                compact();
            return;
        }
    }
    garbage_ += spans_[i].length;
    spans_[i] = Span{};
    if (length == 0)
        return;
    // The parts may be views of the buffer itself: they are taken by offset, since
    // appending can move the buffer.
    const char* base = text_.data();
    const std::size_t used = text_.size();
    auto inside = [&](std::string_view part) { return part.data() >= base && part.data() < base + used; };
    const std::string_view parts[3] = {first, second, third};
    std::size_t offsets[3];
    bool own[3];
    for (int k = 0; k < 3; ++k) {
        own[k] = !parts[k].empty() && inside(parts[k]);
        offsets[k] = own[k] ? std::size_t(parts[k].data() - base) : 0;
    }
    if (used + length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("label text beyond 4 GB");
    if (used + length > text_.capacity())
        text_.reserve(std::max(used + length, 2 * text_.capacity()));
    const std::size_t offset = text_.size();
    for (int k = 0; k < 3; ++k) {
        if (own[k])
            text_.appendOwn(offsets[k], parts[k].size());
        else
            text_.append(parts[k].data(), parts[k].size());
    }
    spans_[i] = Span{std::uint32_t(offset), std::uint32_t(length)};
    if (garbage_ > 4096 && garbage_ > text_.size() / 2)
        compact();
}

void LabelTable::clear(std::size_t i)
{
    garbage_ += spans_[i].length;
    spans_[i] = Span{};
}

void LabelTable::move(std::size_t from, std::size_t to)
{
    if (from == to)
        return;
    garbage_ += spans_[to].length;
    spans_[to] = spans_[from];
    spans_[from] = Span{};
}

void LabelTable::compact()
{
    LabelBuffer packed;
    packed.reserve(text_.size() - garbage_);
    for (Span& span : spans_) {
        if (span.length == 0) {
            span.offset = 0;
            continue;
        }
        const std::size_t offset = packed.size();
        packed.append(text_.data() + span.offset, span.length);
        span.offset = std::uint32_t(offset);
    }
    text_.swap(packed);
    garbage_ = 0;
}

} // namespace kuvix
