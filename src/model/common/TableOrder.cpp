#include "TableOrder.h"

// A repeated letter would toggle the direction, but every sort ends ascending, so only the
// letters change and both flags end false.

void AdvanceSortState(TSortState& state) {
    if (state.Letter != state.Current) {
        state.Secondary = state.Current;
        state.Current = state.Letter;
    }
    state.Descending = false;
    state.SecDescending = false;
}

void AdvanceSortStateWithSecondary(TSortState& state) {
    if (state.Letter != state.Current) {
        state.Current = state.Letter;
        state.Secondary = state.Letter == 'A' ? 'D' : 'A';
    }
    state.Descending = false;
    state.SecDescending = false;
}
