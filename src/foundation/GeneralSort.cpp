#include "GeneralSort.h"

#include "QuickSort.h"
#include "TextCompare.h"

TGeneralSort GeneralSort;

// Tables show the order of equal keys that the program's quicksort leaves.
void SortKeys(TGeneralSort& buffer, int first, int last, bool descending) {
    const int s = descending ? -1 : 1;
    QuickSortItems(buffer.Order, first, last, [&](std::int32_t a, std::int32_t b) {
        return s * CompareTextNoCase(buffer.Key(a), buffer.Key(b));
    });
}
