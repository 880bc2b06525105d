#pragma once

// The records of a document table with a fixed limit (500 securities, 2500 transactions ...).
// Room for every record up to the limit is set aside once, but records are made, and cleared,
// only as far as the table is used: emptying or reading a small table costs nothing for the
// records it does not hold. Writing record n makes the records up to it, cleared; reading a
// record not made gives a cleared one. Records never move in memory, so a reference to one
// stays valid while the table grows. Indexes run from 0 to Size - 1, as in an array.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

template <typename T, std::size_t Size> class TRecordTable {
public:
    TRecordTable() { records_.reserve(Size); }
    TRecordTable(const TRecordTable& other) : blank_(other.blank_) {
        records_.reserve(Size);
        records_ = other.records_;
    }
    TRecordTable& operator=(const TRecordTable& other) {
        blank_ = other.blank_;
        records_ = other.records_; // within the room set aside: nothing moves
        return *this;
    }
    TRecordTable(TRecordTable&&) noexcept = default;
    TRecordTable& operator=(TRecordTable&&) noexcept = default;

    static constexpr std::size_t size() { return Size; }

    T& operator[](std::size_t i) {
        if (i >= records_.size()) Make(i + 1);
        return records_[i];
    }
    const T& operator[](std::size_t i) const { return i < records_.size() ? records_[i] : blank_; }

    // Empties the table; every record reads as the cleared record given from now on.
    void fill(const T& cleared) {
        blank_ = cleared;
        records_.clear();
    }

    // Records first..last-1 move one place up, to first+1..last.
    void MoveUp(std::size_t first, std::size_t last) {
        if (first >= last) return;
        Make(last + 1);
        std::copy_backward(records_.begin() + static_cast<std::ptrdiff_t>(first),
                           records_.begin() + static_cast<std::ptrdiff_t>(last),
                           records_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    // Records first+1..last move one place down, to first..last-1.
    void MoveDown(std::size_t first, std::size_t last) {
        if (first >= last) return;
        Make(last + 1);
        std::copy(records_.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                  records_.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                  records_.begin() + static_cast<std::ptrdiff_t>(first));
    }

private:
    void Make(std::size_t count) {
        assert(count <= Size);
        if (count > records_.size()) records_.resize(std::min(count, Size), blank_);
    }

    std::vector<T> records_;
    T blank_{};
};
