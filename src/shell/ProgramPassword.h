#pragma once

// The program password that must be typed at every start. Only a salted, slow hash of it is
// kept (PBKDF2 with HMAC-SHA256), in one record in the settings folder; nothing can turn the
// record back into the password. There is no password that opens the program whatever is
// stored: a user who forgets the password deletes the record, which removes the password. It
// guards the program's start only; the data files themselves are not protected by it.

#include <string>

#include <QString>

// At most this many characters of an entry count; longer entries are cut.
constexpr int PasswordMaxLength = 12;
constexpr int PasswordMinLength = 4;
// Rounds of the hash given to new records; a record keeps the rounds it was made with.
constexpr int PasswordHashRounds = 600000;

// The record: "password.dat" in the settings folder.
std::string PasswordRecordPath();

enum class TPasswordState {
    None,      // no record: no password is set
    Set,       // a record that can be checked
    Unreadable // a record that cannot be read or is not a record of this program (one asking
               // for far more rounds than the program writes counts as damaged)
};
TPasswordState ReadPasswordState();
// A password is set, or a record stands that cannot be checked.
bool PasswordInUse();

// The entry as it counts: its first 12 characters.
QString CutPassword(const QString& entry);
// True when the entry (cut) is the password of the record.
bool CheckPassword(const QString& entry);

// Writes a record for the password (cut); empty when written, else why it was not.
std::string SetPassword(const QString& password);
// Removes the record; empty when no record is left, else why it could not be removed.
std::string ClearPassword();

// New records are made with this many rounds instead (tests keep them quick); 0 restores the
// program's own number.
void SetPasswordHashRoundsForTests(int rounds);
