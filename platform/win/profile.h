#pragma once
#include <string>
#include <string_view>

namespace kuvix::win {

// Profile strings of an .ini file: "[section]" lines and "key=value" lines below them;
// sections and keys are found without regard to case, values lose their surrounding
// blanks and one pair of surrounding double quotes, lines beginning with ";" are comments.

// The value, or the default when the file, the section or the key is missing.
std::string getPrivateProfileString(const std::string& file, std::string_view section, std::string_view key,
                                    std::string_view defaultValue);
// Writes the value, adding the section or the key where they are missing and keeping all
// other lines. Line breaks in the value become blanks, so a value is always one line.
// Returns false when the file cannot be written.
bool writePrivateProfileString(const std::string& file, std::string_view section, std::string_view key,
                               std::string_view value);

// Removes the key (and its section when nothing else is left in it), keeping all other
// lines; a missing file, section or key is nothing to remove. Returns false when the file
// cannot be read or written.
bool deletePrivateProfileString(const std::string& file, std::string_view section, std::string_view key);

// The same for win.ini in the Windows folder.
std::string winIniPath();
std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue);
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value);
bool deleteProfileString(std::string_view section, std::string_view key);

} // namespace kuvix::win
