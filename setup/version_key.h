#pragma once
#include <string>

namespace kuvix::setup {

// The release of a file as its date and time of last change, an 18-character text such as
// "1997/02/16 00.2106" (seconds in steps of two, as the old file dates kept them), in
// local time; "" when the file does not exist. Keys of equal length compare as texts in
// the order of time.
std::string versionKey(const std::string& file);

} // namespace kuvix::setup
