#pragma once
// The labels of one numbered table (points or line entries), kept apart from the records
// that every frame streams: one text buffer holds all label texts, each slot names its
// text by offset and length. Storing a label appends its text to the buffer, so loading a
// file allocates nothing per label; the text a slot no longer names is garbage until the
// buffer is compacted, which happens by itself once garbage is more than half of it.
#include "core/model/label_buffer.h"
#include "core/model/zeroed_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

class LabelTable {
public:
    // size slots, all empty. The slots and the buffer keep their storage for the next fill
    // when it has at least half as many slots.
    void reset(std::size_t size);
    std::size_t size() const { return spans_.size(); }
    // Room for `bytes` of label text, so that storing up to that much never moves the
    // buffer (a move briefly needs the old and the new buffer). Room never filled costs
    // address space, not memory.
    void reserveText(std::size_t bytes) { text_.reserve(bytes); }

    // The text of slot i (i < size()). The view is valid until the next store into this
    // table.
    std::string_view operator[](std::size_t i) const
    {
        const Span span = spans_[i];
        return std::string_view(text_.data() + span.offset, span.length);
    }
    std::size_t length(std::size_t i) const { return spans_[i].length; }

    // Slot i takes the concatenation of the parts (any of which may be a view of this
    // table's own labels). Amortised cost: the length of the text.
    void set(std::size_t i, std::string_view text) { setJoined(i, text, {}, {}); }
    void setJoined(std::size_t i, std::string_view first, std::string_view second, std::string_view third);
    void clear(std::size_t i);

    // Slot `to` takes slot `from`'s text and `from` becomes empty; no text is copied.
    void move(std::size_t from, std::size_t to);
    void swap(std::size_t a, std::size_t b) { std::swap(spans_[a], spans_[b]); }

    // Bytes of the buffer and of it the bytes no slot names, for the tests of compaction.
    std::size_t bufferBytes() const { return text_.size(); }
    std::size_t garbageBytes() const { return garbage_; }
    void compact();

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    LabelBuffer text_;
    ZeroedVector<Span> spans_;
    std::size_t garbage_ = 0;
};

} // namespace kuvix
