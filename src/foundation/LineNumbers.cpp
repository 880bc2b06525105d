/*
 * Turns an ascending list of line numbers into the words of a message: neighbouring numbers are
 * gathered into runs, and each run is written as one name. The limit counts runs, not lines, so a
 * long unbroken range costs a single name.
 */
#include "LineNumbers.h"

namespace {

constexpr size_t MostNamed = 10;

struct TRun {
    int First;
    int Last;
};

std::vector<TRun> RunsOf(const std::vector<int>& lines) {
    std::vector<TRun> runs;
    for (int line : lines) {
        if (!runs.empty() && line == runs.back().Last + 1)
            runs.back().Last = line;
        else
            runs.push_back({line, line});
    }
    // A run of two reads better as its two lines.
    std::vector<TRun> split;
    for (const TRun& run : runs) {
        if (run.Last == run.First + 1) {
            split.push_back({run.First, run.First});
            split.push_back({run.Last, run.Last});
        } else {
            split.push_back(run);
        }
    }
    return split;
}

std::string RunText(const TRun& run) {
    if (run.First == run.Last) return std::to_string(run.First);
    return std::to_string(run.First) + " to " + std::to_string(run.Last);
}

} // namespace

std::string LineNumbersText(const std::vector<int>& lines) {
    const std::vector<TRun> runs = RunsOf(lines);
    std::string text = lines.size() == 1 ? "line " : "lines ";
    // Eleven runs are still named in full; from twelve on, ten are named and the rest counted. So
    // at least two lines are left over, and the plural of "other lines" holds.
    const size_t named = runs.size() > MostNamed + 1 ? MostNamed : runs.size();
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && named == runs.size() ? " and " : ", ";
        text += RunText(runs[i]);
    }
    if (named < runs.size()) {
        int others = 0;
        for (size_t i = named; i < runs.size(); ++i)
            others += runs[i].Last - runs[i].First + 1;
        text += " and " + std::to_string(others) + " other lines";
    }
    return text;
}
