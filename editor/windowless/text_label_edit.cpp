/*
 * Takes a text label apart for the dialog and puts a new one together from the same layout.
 * textLabelFields reads what buildTextLabel writes, so the prefix, the order of the colours and
 * the closing bracket must change in both together. relabelled then sets the built label before
 * whatever followed the old one.
 */
#include "editor/windowless/text_label_edit.h"

#include "core/render/draw_points.h"
#include "core/text/number_reading.h"

#include <array>

namespace kuvix::editor {

namespace {

constexpr std::string_view prefix = "[TEXT/";

// Indexed by ShownValue, so the order must follow that enum.
constexpr std::array<std::string_view, 5> shownTexts = {"", "x", "y", "z", "n"};

} // namespace

TextLabelFields textLabelFields(std::string_view label)
{
    TextLabelFields fields;
    if (!isTextLabel(label))
        return fields;
    const std::string_view body = label.substr(prefix.size());
    const std::string_view closed = body.substr(0, body.find(']'));
    // A text that itself holds a slash is cut: "[TEXT/255/0/16/a/b]" gives "b".
    const std::size_t lastSlash = closed.rfind('/');
    fields.text = std::string(lastSlash == std::string_view::npos ? closed : closed.substr(lastSlash + 1));
    std::uint8_t* components[3] = {&fields.colour.red, &fields.colour.green, &fields.colour.blue};
    std::string_view rest = body;
    // Each pass reads up to the next slash and drops that part; once no slash is left, the
    // remaining components read an empty field. A 300 is stored as 44.
    for (std::uint8_t* component : components) {
        const std::size_t slash = rest.find('/');
        *component = std::uint8_t(readInteger(rest.substr(0, slash)) & 0xFF);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // Starts at 1, so an empty text leaves the default None.
    for (std::size_t k = 1; k < shownTexts.size(); ++k)
        if (fields.text == shownTexts[k])
            fields.shown = ShownValue(k);
    return fields;
}

std::string_view shownValueText(ShownValue shown) { return shownTexts[std::size_t(shown)]; }

std::string buildTextLabel(gdi::Colour colour, std::string_view text)
{
    return std::string(prefix) + std::to_string(colour.red) + "/" + std::to_string(colour.green) + "/" +
           std::to_string(colour.blue) + "/" + std::string(text) + "]";
}

std::string relabelled(std::string_view label, std::string_view textLabel)
{
    // An old "[TEXT/1/2/3/a]b" keeps just "b" behind the new label.
    if (isTextLabel(label)) {
        const std::size_t close = label.find(']');
        if (close != std::string_view::npos)
            label.remove_prefix(close + 1);
    }
    return std::string(textLabel) + std::string(label);
}

} // namespace kuvix::editor
