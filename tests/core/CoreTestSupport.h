#pragma once

// What the core tests share beyond the arithmetic's (ArithmeticTest.h): scoped changes
// of the decimal mark and the locale environment, and the program's start-up state.

#include "ArithmeticTest.h"
#include "core/DecimalMark.h"
#include "core/FloatingPoint.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

class DecimalMarkScope {
public:
    explicit DecimalMarkScope(char mark) : saved_(DecimalMark) { DecimalMark = mark; }
    ~DecimalMarkScope() { DecimalMark = saved_; }

private:
    char saved_;
};

// Sets (or, with nullopt, removes) locale variables for the life of the scope.
class EnvironmentScope {
public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~EnvironmentScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            Apply(it->name, it->value);
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<Saved> saved_;
};

// Every core test starts from the program's environment: start-up word, no flag, ".".
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { InitFloatingPoint(); }
    void TearDown() override { InitFloatingPoint(); }
    DecimalMarkScope mark_{'.'};
};

} // namespace vantrel::testing
