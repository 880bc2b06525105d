#pragma once

// A text of at most N bytes kept inside its record, so that the document tables stay plain
// arrays: records copy as blocks and nothing is allocated per entry. Assigning a longer text
// cuts it to N bytes, as the portfolio file's readers cut each line to its field's width.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N> class TFixedText {
    static_assert(N > 0 && N < 256);

public:
    TFixedText() = default;
    TFixedText(std::string_view text) { Assign(text); }
    TFixedText(const std::string& text) { Assign(text); }
    TFixedText(const char* text) { Assign(text); }

    TFixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    TFixedText& operator=(const std::string& text) {
        Assign(text);
        return *this;
    }
    TFixedText& operator=(const char* text) {
        Assign(text);
        return *this;
    }

    static constexpr std::size_t Capacity() { return N; }
    std::size_t size() const { return len_; }
    bool empty() const { return len_ == 0; }
    char operator[](std::size_t i) const { return data_[i]; }

    std::string_view View() const { return {data_, len_}; }
    std::string Str() const { return std::string(data_, len_); }
    operator std::string_view() const { return View(); }

    friend bool operator==(const TFixedText& a, const TFixedText& b) {
        return a.View() == b.View();
    }
    friend bool operator==(const TFixedText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const TFixedText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const TFixedText& a, const char* b) {
        return a.View() == std::string_view(b);
    }

private:
    void Assign(std::string_view text) {
        len_ = static_cast<unsigned char>(std::min(text.size(), N));
        if (len_ > 0) std::memcpy(data_, text.data(), len_);
        std::memset(data_ + len_, 0, N - len_);
    }

    unsigned char len_ = 0;
    char data_[N] = {};
};
