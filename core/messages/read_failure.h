#pragma once
// A failure that ends a 3DL load: a store outside the tables, a rotation step of 0, the
// centre of an object without points, a number out of range. The reader catches it at its
// boundary and shows it in its fatal message in the current language.
#include <exception>
#include <string>

namespace kuvix {

class ReadFailure : public std::exception {
public:
    ReadFailure(std::string german, std::string english) : german_(std::move(german)), english_(std::move(english)) {}
    const std::string& german() const { return german_; }
    const std::string& english() const { return english_; }
    const char* what() const noexcept override { return english_.c_str(); }

private:
    std::string german_;
    std::string english_;
};

} // namespace kuvix
