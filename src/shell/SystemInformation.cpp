/*
 * Gathers facts about the computer from Qt, the environment and the kernel's text files. The
 * processor's path is the longest: GetProcessorInfo reads the files, ParseCpuInfo picks out the
 * first processor, and NominalMHz rounds its speed. Parsing is kept apart from reading, so it can
 * be run on any text. What cannot be read ends up as an empty text or 0, not as an error.
 */
#include "SystemInformation.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <QSysInfo>
#include <QtGlobal>

#include "QtText.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // A blank text has to leave here, as substr would throw on npos.
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Gives 0 for text without a leading number or beyond the range of int; "12abc" still gives 12.
int ToInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return 0;
    }
}

// Reads to the end of the stream without asking for a size, since files under /proc report 0. A
// file that cannot be opened gives an empty text.
std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares whole words: a plain search for "tsc" would also find "constant_tsc".
bool HasFlag(const std::string& flags, const std::string& flag) {
    std::istringstream words(flags);
    std::string word;
    while (words >> word)
        if (word == flag) return true;
    return false;
}

} // namespace

TProcessorInfo ParseCpuInfo(const std::string& cpuinfo, long maxKHz) {
    TProcessorInfo info;
    std::istringstream lines(cpuinfo);
    std::string line;
    double currentMHz = 0;
    bool started = false;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            // Blank lines before the first entry are passed over; the one after it ends the loop,
            // so later processors cannot overwrite the values.
            if (started && Trimmed(line).empty()) break; // the end of the first processor
            continue;
        }
        started = true;
        const std::string key = Trimmed(line.substr(0, colon));
        const std::string value = Trimmed(line.substr(colon + 1));
        if (key == "vendor_id") info.Vendor = value;
        if (key == "cpu family") info.Family = ToInt(value);
        if (key == "model") info.Model = ToInt(value);
        if (key == "stepping") info.Stepping = ToInt(value);
        if (key == "model name") info.ModelName = value;
        if (key == "cpu MHz") currentMHz = std::atof(value.c_str());
        if (key == "flags") {
            info.HasMMX = HasFlag(value, "mmx");
            info.HasTimeStampCounter = HasFlag(value, "tsc");
        }
    }
    // Without the counter both speeds stay 0, even when maxKHz is given.
    if (!info.HasTimeStampCounter) return info;
    // 3600000 kHz gives 3600. With maxKHz at 0, a "cpu MHz" of 2394.374 gives 2394, which
    // NominalMHz turns into 2390.
    info.RawMHz = maxKHz > 0 ? static_cast<int>(std::lround(maxKHz / 1000.0))
                             : static_cast<int>(std::lround(currentMHz));
    info.NominalMHz = NominalMHz(info.RawMHz);
    return info;
}

int NominalMHz(int mhz) {
    static constexpr std::array<int, 9> Endings = {0, 20, 33, 50, 60, 66, 80, 90, 100};
    const int r = mhz % 100;
    for (size_t i = 1; i < Endings.size(); ++i) {
        // Stops at the first ending above r, so r lies between below and above. For 2397, r is 97,
        // between 90 and 100, and the result is 2400; for 3410 the distances are both 10 and the
        // strict comparison picks 3420.
        if (Endings[i] <= r) continue;
        const int above = Endings[i];
        const int below = Endings[i - 1];
        return mhz - r + (r - below < above - r ? below : above);
    }
    return mhz;
}

std::string SpeedText(int mhz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f GHz", mhz / 1000.0);
    return text;
}

std::string TSystemInformation::SystemName() {
    return FromQString(QSysInfo::prettyProductName());
}

std::string TSystemInformation::KernelName() {
    QString kernel = QSysInfo::kernelType();
    // Indexing an empty text is not allowed, hence the test.
    if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();
    return FromQString(kernel + " " + QSysInfo::kernelVersion());
}

std::string TSystemInformation::ComputerName() {
    return FromQString(QSysInfo::machineHostName());
}

std::string TSystemInformation::UserName() {
    // Empty when USER is not set.
    return FromQString(qEnvironmentVariable("USER"));
}

TProcessorInfo TSystemInformation::GetProcessorInfo() {
    const std::string maxFreq = ReadAll("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // A missing frequency file reads as empty and becomes 0, which makes ParseCpuInfo fall back on
    // "cpu MHz".
    return ParseCpuInfo(ReadAll("/proc/cpuinfo"), std::atol(maxFreq.c_str()));
}
