#pragma once

// A transfer between the open bank file and another bank file of the Bank data folder: the
// entry goes into the open file and its opposite into the other file. A transfer is never
// left half made:
//   1. a record of the transfer is written into the settings folder, with what each file held
//      before (the open file's size and a hash of its bytes, the other file's count of
//      entries equal to its half);
//   2. the other file takes its half on disc;
//   3. the open file takes its half and is saved at once;
//   4. the record is removed.
// A failure at step 2 leaves both files as they were; one at step 3 takes the other file's
// half out again and puts the open file back as it was, and when even that fails the user is
// told exactly which file holds the lone half. A program stopped between the steps (killed, a
// power cut) finds the record at its next start and, from what each file holds now, keeps a
// transfer that both files carry, takes out a lone half in the other file, or tells the user
// which file to mend.

#include <functional>
#include <string>

#include "BankAccount.h"

// The transaction category of transfers.
constexpr int TransferCategory = 10;

// The description of the open file's half: "From: " and the other file's name when money
// comes in (no debit), "To: " and the name when it goes out.
std::string TransferDescription(const std::string& otherName, bool debit);
// The other file's half: the same category and date, no reference, the amount negated, and the
// description naming the open file.
TBankEntry OppositeEntry(const TBankEntry& entry, const std::string& openFileName);

// Makes the transfer of the entry, inserted at the position of the open file's table, with the
// bank file of that short name; saveOpenFile saves the open bank file (true when saved).
// Returns the entry's position in the open table after the save; 0 when no transfer was made
// (the user has been told why).
int MakeBankTransfer(int position, const TBankEntry& entry, const std::string& otherName,
                     const std::function<bool()>& saveOpenFile);

// The record of a transfer under way.
std::string TransferRecordPath();
// At the program's start: finishes with a transfer that a stop cut short, as above. Nothing
// happens when no record is there. A record that is not a transfer between two bank files of
// the Bank data folder is refused: nothing is done on its word, the user is told, and it goes.
void RecoverBankTransfer();
