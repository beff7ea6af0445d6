#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testing_support {

// Qt sets the C library's locale from the system's language at start; a
// Brazilian system writes a decimal comma through it. What the program
// computes or shows must read the same under each.
inline constexpr const char* kSystemLanguages[] = {"C", "pt_BR.UTF-8"};

// The C library's locale as a system of that language sets it, for a scope.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* name) : before_(std::setlocale(LC_ALL, nullptr))
    {
        if (!std::setlocale(LC_ALL, name))
            ADD_FAILURE() << "the locale " << name << " is not on this machine (scripts/setup.sh makes it)";
    }
    ~SystemLanguage() { std::setlocale(LC_ALL, before_.c_str()); }
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

private:
    std::string before_;
};

}  // namespace testing_support
