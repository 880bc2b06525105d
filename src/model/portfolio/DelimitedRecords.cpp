#include "DelimitedRecords.h"

TDelimitedReader::TDelimitedReader(std::string_view text, char separator)
    : text_(text), separator_(separator) {}

bool TDelimitedReader::ReadQuoted(std::string& field, TDelimitedRecord& record) {
    // Any later quote mark closes the field: one that never comes leaves the mark a character,
    // so a stray mark does not swallow the rest of the file.
    if (text_.find('"', pos_ + 1) == std::string_view::npos) return false;
    field.clear();
    for (++pos_; pos_ < text_.size(); ++pos_) {
        const char c = text_[pos_];
        if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                ++pos_;
                continue;
            }
            ++pos_;
            return true;
        }
        if (c == '\n') {
            ++line_;
            record.LastLine = line_;
            field += ' ';
        } else if (c != '\r') {
            field += c;
        }
    }
    return true;
}

bool TDelimitedReader::Next(TDelimitedRecord& record) {
    if (pos_ >= text_.size()) return false;
    record.Fields.clear();
    record.QuoteNeverClosed = false;
    record.FirstLine = record.LastLine = ++line_;
    std::string field;
    // Blanks before a field's opening quote mark are no part of it.
    bool fieldStart = true;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++pos_;
            break;
        }
        if (c == separator_) {
            record.Fields.push_back(std::move(field));
            field.clear();
            fieldStart = true;
            ++pos_;
            continue;
        }
        if (c == '"' && fieldStart) {
            if (ReadQuoted(field, record)) {
                fieldStart = false;
                continue;
            }
            record.QuoteNeverClosed = true;
        }
        if (c != '\r') field += c;
        fieldStart = fieldStart && c == ' ';
        ++pos_;
    }
    record.Fields.push_back(std::move(field));
    return true;
}
