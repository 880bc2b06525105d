#pragma once

// What the companies tests share: a fresh temporary home with the data folders the companies
// modules use, an empty open companies document, and builders of documents and files.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "DatePrices.h"
#include "TempHome.h"

class TCompaniesTest : public ::testing::Test {
protected:
    TCompaniesTest();
    ~TCompaniesTest() override;

    // A path in the Companies data folder.
    std::string CompPath(const std::string& name) const;

    TTempHome home;
};

// Adds the dates first, first + step, ... to the store.
void AddDateRun(TDatePrices& prices, double firstDay, int count, int step = 1);

// Fills the open document with names, dates, every series and results, each value different.
void FillDocument(int names, int dates, int results);

// Puts the open document into a file of that name (as the binary file) and forgets it.
void SaveDocumentAs(const std::string& path);

// Little-endian numbers of a byte text.
int32_t IntAt(const std::string& bytes, size_t offset);
double DoubleAt(const std::string& bytes, size_t offset);
