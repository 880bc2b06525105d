#include "VarGlo.h"

int EditionNo = 3;
std::string EditionTitle;
std::string EditionShortTitle;
std::string EditionCode;
std::string EditionVersion;

int ProgramYear = 2021;
std::string BuildCode = "2104";
int FirstTaxYear = 115;
int TaxYearCount = 12;
int TaxYearsBack = 10;
int YearPivot = 50;

std::array<bool, KindCount + 1> FileOpen{};
std::array<bool, KindCount + 1> FileSaved{};
std::array<bool, KindCount + 1> FileLocked{};
std::array<std::string, KindCount + 1> FilePath;
std::array<std::string, KindCount + 1> FileShortName;
std::array<std::string, KindCount + 1> FileDescription;
std::array<std::string, KindCount + 1> PrevFile;
std::array<std::string, KindCount + 1> NextFile;
std::array<bool, 3> IndexLoaded{};
std::array<bool, 3> IndexSaved{};

TOptDataPaths DataPaths;
std::string BackupPath;
TFontSpec PresentationFont;
TCurrentSecurityID CurrentSecurity;
TCmdParams CmdParams;
