#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable (removes it, given nullptr) for one scope and
// puts the previous value back, so that one test's setting never reaches the next.
class TEnvironmentGuard {
public:
    TEnvironmentGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~TEnvironmentGuard() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};
