#pragma once
// Parameterised tables whose cases carry a `name`: the name becomes the test's suffix and is what
// gtest and ctest print for the parameter, instead of a dump of the case's bytes (which holds
// addresses and so changes from run to run).

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace testsupport {

template <typename Case>
concept NamedCase = requires(const Case &c) {
    { c.name } -> std::convertible_to<std::string>;
};

// Brought into a test file's own namespace with `using testsupport::PrintTo;`, so that gtest's
// lookup of a printer for the case type finds it.
template <NamedCase Case>
void PrintTo(const Case &c, std::ostream *os)
{
    *os << std::string(c.name);
}

struct CaseName
{
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace testsupport
