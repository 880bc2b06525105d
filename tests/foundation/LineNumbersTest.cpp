#include <gtest/gtest.h>

#include "LineNumbers.h"

// Thousands of lines left out of an import are named in a sentence a person can read.
TEST(LineNumbers, NamesLinesRunsAndTheRestCounted) {
    struct Case {
        std::vector<int> Lines;
        const char* Text;
    };
    std::vector<int> many;
    for (int line = 1; line <= 40; line += 2) many.push_back(line);
    std::vector<int> run;
    for (int line = 2503; line <= 10002; ++line) run.push_back(line);
    const Case cases[] = {
        {{3}, "line 3"},
        {{3, 7, 12}, "lines 3, 7 and 12"},
        {{3, 4}, "lines 3 and 4"},
        {{3, 4, 5, 6, 7, 12}, "lines 3 to 7 and 12"},
        {run, "lines 2503 to 10002"},
        {many, "lines 1, 3, 5, 7, 9, 11, 13, 15, 17, 19 and 10 other lines"},
    };
    for (const Case& c : cases) EXPECT_EQ(LineNumbersText(c.Lines), c.Text);
}
