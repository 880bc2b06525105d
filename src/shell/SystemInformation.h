#pragma once

// What the program tells about the computer: the system and its kernel, the processor's model and
// speed as the system reports them, and the computer's and user's names.

#include <string>

struct TProcessorInfo {
    std::string Vendor;
    int Family = 0;
    int Model = 0;
    int Stepping = 0;
    std::string ModelName;
    bool HasMMX = false;
    bool HasTimeStampCounter = false;
    // The speed the system reports, and that speed moved to the nearest nominal speed; 0 when
    // the system gives none or the processor has no time-stamp counter.
    int RawMHz = 0;
    int NominalMHz = 0;
};

class TSystemInformation {
public:
    // The user interface takes the desktop's font whatever the system: always true here.
    static bool IsVistaOrLater() { return true; }
    // The system's name and version, and its kernel ("Linux 6.1.0").
    static std::string SystemName();
    static std::string KernelName();
    static std::string ComputerName();
    static std::string UserName();
    // The first processor of /proc/cpuinfo, its speed from the system's frequency tables when
    // they are there.
    static TProcessorInfo GetProcessorInfo();
};

// The first processor's entry of a /proc/cpuinfo text; maxKHz, when above 0, is its maximum
// frequency from the system's frequency tables and wins over the entry's current "cpu MHz".
TProcessorInfo ParseCpuInfo(const std::string& cpuinfo, long maxKHz);
// A measured speed moved to the nearest of the nominal endings 0, 20, 33, 50, 60, 66, 80, 90 and
// 100 of its hundreds; a tie goes up.
int NominalMHz(int mhz);
// The speed in GHz with three decimals and " GHz" ("2.400 GHz").
std::string SpeedText(int mhz);
