// validate: the validator's checks pass on the gain effect and catch a unit whose output
// depends on the block size.
#include "HostTestSupport.h"

namespace AUHostTests {
namespace {

using ValidateTest = HostTest;

// The gain test looks up each of these ten names in the table, and its final check expects the
// line "All 10 checks passed", so that count has to match this list.
const char* const kChecks[] = {"open and close",
                               "properties and wrong scopes",
                               "sample rates and block sizes",
                               "extreme input and recovery",
                               "silence after the tail",
                               "same output for any block size",
                               "Reset equivalence",
                               "state round trip",
                               "parameter ranges",
                               "render beyond the maximum frames"};

// The verdict the table gives a check: "PASS", "FAIL", or "" when it is missing.
std::string Verdict(const std::string& table, const std::string& check)
{
    // Only the first occurrence of the name followed by a space is used. It counts only when it
    // starts the table or directly follows a newline, so a name that appears inside another row's
    // text does not match and the function returns "".
    const size_t at = table.find(check + " ");
    if (at == std::string::npos || (at > 0 && table[at - 1] != '\n'))
        return "";
    // Skips the padding spaces after the name and returns the next four characters. For example,
    // "Reset equivalence   PASS" gives "PASS".
    const size_t verdict = table.find_first_not_of(' ', at + check.size());
    return table.substr(verdict, 4);
}

TEST_F(ValidateTest, TheGainEffectPassesEveryCheck)
{
    const SRunResult result = RunHost({"validate", gain});
    EXPECT_EQ(0, result.exitCode) << result.out << result.err;
    for (const char* check : kChecks)
        EXPECT_EQ("PASS", Verdict(result.out, check)) << check << " in\n" << result.out;
    EXPECT_NE(std::string::npos, result.out.find("All 10 checks passed\n")) << result.out;
}

TEST_F(ValidateTest, AUnitWhoseOutputDependsOnTheBlockSizeFails)
{
    const SRunResult result = RunHost({"validate", AUHOST_FAULTY_GAIN_EFFECT, "--description", "aumf:Gain:Tavr"});
    // Exit code 1 here against 0 in the passing test: a failed check is enough to change the
    // process's status.
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("FAIL", Verdict(result.out, "same output for any block size")) << result.out;
    // The faulty unit fails the block-size check but still passes the state round trip, so one
    // failing check does not turn the other verdicts to FAIL.
    EXPECT_EQ("PASS", Verdict(result.out, "state round trip")) << result.out;
    EXPECT_NE(std::string::npos, result.err.find("auhost: error: ")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find(" checks failed")) << result.err;
}

} // namespace
} // namespace AUHostTests
