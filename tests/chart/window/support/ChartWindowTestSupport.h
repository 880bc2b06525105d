#pragma once

// What the chart window's tests share: companies files written from plain lists of names, and
// chart names of a few hundred days of prices.

#include <string>
#include <utility>
#include <vector>

#include "ChartNames.h"

struct TTestName {
    std::string Name;
    std::string Code;
};

// Writes a companies file of the names, each with `days` weekdays of prices from 02Jan14 (a
// different walk per name), linked to the next and previous files; the open document is left
// empty.
void WriteCompaniesFile(const std::string& path, const std::vector<TTestName>& names, int days,
                        const std::string& next = "", const std::string& previous = "");
// Adds the names of the companies file to the index of names over all companies files.
void IndexTestNames(const std::vector<TTestName>& names, const std::string& file);
// A chart name of `days` weekdays of prices from 02Jan14.
TNameData TestChartName(const std::string& name, const std::string& code, int days);
// The path of a companies file of that name in the Companies data folder.
std::string CompaniesPathOf(const std::string& shortName);
