#pragma once

// The lists of data files that the entry dialogs offer: a bank file to post to, a portfolio to
// transfer to, a companies file to add a name to. Each shows either the files associated with
// the portfolio or every file of the kind in its data folder.

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;
class TAssocFiles;

// The files of the kind in its data folder, by name without regard to case.
std::vector<std::string> DataFilesOfKind(int kind);
// The data folder of the kind in the label, cut to the width, "(?) " before a folder that does
// not exist.
void ShowDataFolder(QLabel* label, int kind, int width);
// The first item, then the associated files (name, point and extension) or the folder's files;
// a list of portfolios leaves out the open one.
void FillFileList(QComboBox* list, const char* first, const TAssocFiles& assoc, bool assocOnly,
                  int kind);
// The item of the file (its name without extension, compared without regard to case); 0 (the
// first item) when it is not listed.
int ItemOfFile(const QComboBox* list, const std::string& name, int kind);
// The file chosen in the list by its name without extension; "-" for the first item.
std::string ChosenFile(const QComboBox* list);
// True when the name of the file chosen in the list fits an entry's link whole; otherwise, once
// the user has been told, the list goes back to the linked file (name without extension, "-"
// for none).
bool AcceptChosenFile(QComboBox* list, const std::string& linked, int kind);
// The bank file a new entry of the open portfolio is paid from or into, offered first: the open
// bank file when it is one of the portfolio's associated bank files (or none is associated),
// else the portfolio's first associated one; empty when there is neither.
std::string DefaultBankFile();
// The button that switches a list between the associated files and all files of the kind
// ("Bank" or "Portfolio").
void ShowAssocFilesButton(QToolButton* button, bool assocOnly, const char* kind);
// The information that no files of the kind are associated, and where to associate one.
void ReportNoAssocFiles(const char* kind, int messageKind);
// Asks whether a bank file new to the portfolio joins its associated bank files (when it is not
// "-" and there is room); on Yes it is appended and the associated files window refreshed.
void OfferBankAssociation(const std::string& file);
// With "Matching Files" on (and no data source started from), the companies file named as the
// portfolio keeps the portfolio's security names. True when that file is the open companies file,
// opening it when asked and needed (the open one is offered for saving first).
bool MatchingCompaniesFileOpen(bool open);
// The name of the matching companies file with its extension, and whether it is on disk.
std::string MatchingCompaniesFileName();
bool MatchingCompaniesFileExists();
