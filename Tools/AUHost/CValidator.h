// The checks plug-in validators run, applied to a loaded component: opening and closing
// (also from several threads), the properties a host reads and the errors for wrong scopes
// and elements, rendering at the usual sample rates in blocks from 1 frame to the maximum,
// recovery from non-finite and extreme input, silence after the tail, the same output for
// any block size, Reset, an exact state round trip between two instances, parameter values
// at and beyond their ranges, and a refused render larger than the maximum frames.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace AUHost {

class CValidator
{
public:
    struct SResult
    {
        std::string check;
        bool passed = false;
        std::string detail; // what failed, or what was covered
    };

    // ---- Construction. Main thread.
    CValidator(std::string component, std::string description);

    // ---- Checking. Main thread (the threaded open and close starts its own threads).
    // Every check in turn; false with a message only when the component cannot be loaded.
    bool Run(std::vector<SResult>& results, std::string& error);
    // The table: check, PASS or FAIL, detail; then the count of failures.
    static void Print(const std::vector<SResult>& results, std::ostream& out);

private:
    std::string m_component;
    std::string m_description;
};

} // namespace AUHost
