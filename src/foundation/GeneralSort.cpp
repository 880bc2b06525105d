#include "GeneralSort.h"

#include <utility>

#include "TextCompare.h"

TGeneralSort GeneralSort;

namespace {

const std::string& KeyOfEntry(const TGeneralSort& buffer, int i) {
    return buffer.Key(buffer.Order.at(static_cast<size_t>(i)));
}

} // namespace

// Tables show the order of equal keys that this exact partitioning leaves, so it stays as it is.
void SortKeys(TGeneralSort& buffer, int first, int last, bool descending) {
    if (last < first) return;
    const std::string pivot = KeyOfEntry(buffer, (first + last) / 2);
    const int s = descending ? -1 : 1;
    const auto compare = [&](int entry) {
        return s * CompareTextNoCase(KeyOfEntry(buffer, entry), pivot);
    };

    int i = first;
    int j = last;
    do {
        while (compare(i) < 0)
            ++i;
        while (compare(j) > 0)
            --j;
        if (i <= j) {
            std::swap(buffer.Order.at(static_cast<size_t>(i)),
                      buffer.Order.at(static_cast<size_t>(j)));
            ++i;
            --j;
        }
    } while (i <= j);

    if (first < j) SortKeys(buffer, first, j, descending);
    if (i < last) SortKeys(buffer, i, last, descending);
}
