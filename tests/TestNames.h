#pragma once

// A case of a parameterized test named by its description: letters and digits, every other run of characters one
// underscore, and the case's index last so two like descriptions stay two names.

#include <cstddef>
#include <string>

inline std::string caseTestName(const char *description, std::size_t index)
{
    std::string name;
    for (const char *c = description; *c; ++c) {
        if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() != '_')
        name += '_';
    return name + std::to_string(index);
}
