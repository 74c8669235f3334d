#pragma once

#include <string>

// Runs this same program again as a child with the given arguments (its
// working folder and environment inherited) and gives back the first line
// it printed; empty when it could not start, printed nothing or failed.
class ChildRun {
public:
    static std::string firstLine(const std::string& arguments);
};
