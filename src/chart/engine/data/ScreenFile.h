#pragma once

// A whole screen file held apart from the screen: its description, the screen settings, the
// six names and for each of the five panes its settings, plot settings, averages, trend lines,
// drawings and texts. A screen is read into this image first and changes only when the whole
// file was read, so a damaged file never leaves a screen half replaced.

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ChartNames.h"
#include "DrawingRecords.h"
#include "PaneSettings.h"
#include "PlotSettings.h"
#include "ScreenSettings.h"

constexpr int ScreenFileNames = 6;     // the five names and the comparison
constexpr int ScreenFilePaneNames = 5; // names with plot settings in a pane
// Every screen file has this many lines, whatever it shows.
constexpr int ScreenFileLines = 45058;
// A file this short cannot be a screen file; it is refused without a message.
constexpr std::size_t MinScreenFileBytes = 100;
// Far more than the longest screen file; a larger one is refused unread.
constexpr std::size_t MaxScreenFileBytes = std::size_t{4} << 20;

struct TScreenPaneRecord {
    TScreenPaneRecord();

    TPaneSettings Settings;
    std::array<TPlotNameRecord, ScreenFilePaneNames> PlotNames{};
    std::array<std::array<TAverageRecord, AveragesPerName>, ScreenFilePaneNames> Averages{};
    std::array<std::array<TTrendRecord, TrendsPerName>, ScreenFilePaneNames> Trends{};
    std::vector<TLineRecord> Lines;
    std::vector<TLineRecord> Fibs;
    std::vector<TLineRecord> Ganns;
    std::vector<TLineRecord> Speeds;
    std::vector<TTextRecord> Texts;
};

struct TScreenFileRecord {
    std::string Description; // at most 24 characters
    TScreenSettings Settings;
    // Name 1 was left out when the screen was saved: its block holds an empty name.
    bool WithoutFirstName = false;
    std::array<TNameRecord, ScreenFileNames> Names{};
    std::array<TScreenPaneRecord, MaxPanes> Panes{};
};

// Reads a whole screen file. True only when every value was readable and the bytes hold
// exactly the lines of a screen file: a file cut short, one with more behind it, or one with a
// word where a number belongs is refused. With the name-1 flag set, name 1 comes back empty.
bool ReadScreenFile(std::string_view bytes, TScreenFileRecord& record);
// Writes the record in the screen file's layout, lines ending in CR LF; with the name-1 flag
// set an empty name is written in slot 1.
void WriteScreenFile(std::ostream& out, const TScreenFileRecord& record);
