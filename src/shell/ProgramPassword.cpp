/*
 * Keeps the program password as a small text record of tag, rounds, salt and hash, and answers
 * questions about it by reading that record afresh each time. SetPassword derives a hash and
 * writes the record, CheckPassword repeats the derivation with the record's own salt and rounds,
 * and ClearPassword deletes the file. No state is held in memory except the round count for tests.
 */
#include "ProgramPassword.h"

#include <filesystem>
#include <system_error>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "Folders.h"
#include "InputFile.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

const char* const RecordTag = "PBKDF2-HMAC-SHA256";
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A record asking for far more rounds than the program writes is not one of ours: checking it
// would hold up every start for as long as its maker chose.
constexpr long long MaxRounds = 2LL * PasswordHashRounds;
// A record is four short lines.
constexpr std::uint64_t MaxRecordBytes = 4096;

int roundsForTests = 0;

struct TRecord {
    int Rounds = 0;
    QByteArray Salt;
    QByteArray Hash;
};

// The cut is made here, so setting and checking treat an entry alike: "abcdefghijklmn" counts as
// "abcdefghijkl" in both.
QByteArray Derive(const QString& password, const QByteArray& salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, CutPassword(password).toUtf8(), salt, rounds, HashBytes);
}

bool ReadRecord(TRecord& record) {
    std::string bytes;
    if (!ReadWholeFile(PasswordRecordPath(), bytes, MaxRecordBytes)) return false;
    const QList<QByteArray> lines = QByteArray::fromStdString(bytes).split('\n');
    // The closing line end yields a fifth, empty piece, hence "at least four". Trimming removes
    // the carriage return that splitting at the line feed leaves behind.
    if (lines.size() < 4 || lines[0].trimmed() != RecordTag) return false;
    bool ok = false;
    const long long rounds = lines[1].trimmed().toLongLong(&ok);
    if (!ok || rounds < 1 || rounds > MaxRounds) return false;
    record.Rounds = static_cast<int>(rounds);
    record.Salt = QByteArray::fromHex(lines[2].trimmed());
    record.Hash = QByteArray::fromHex(lines[3].trimmed());
    // fromHex skips characters that are not hex digits, so a damaged line shows up as a wrong
    // length: 32 digits must give 16 salt bytes, 64 must give 32 hash bytes.
    return record.Salt.size() == SaltBytes && record.Hash.size() == HashBytes;
}

// Compares without stopping at the first difference, so timing tells nothing.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

std::string PasswordRecordPath() {
    return AddBackslash(IniFilePath()) + "password.dat";
}

TPasswordState ReadPasswordState() {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a missing file still counts as a
    // record and is reported as Unreadable, not None.
    if (!fs::exists(fs::symlink_status(PasswordRecordPath(), ec))) return TPasswordState::None;
    TRecord record;
    return ReadRecord(record) ? TPasswordState::Set : TPasswordState::Unreadable;
}

bool PasswordInUse() {
    return ReadPasswordState() != TPasswordState::None;
}

QString CutPassword(const QString& entry) {
    return entry.left(PasswordMaxLength);
}

bool CheckPassword(const QString& entry) {
    TRecord record;
    return ReadRecord(record) && SameBytes(Derive(entry, record.Salt, record.Rounds), record.Hash);
}

std::string SetPassword(const QString& password) {
    QByteArray salt(SaltBytes, '\0');
    // A fresh salt for each record makes the same password hash differently every time it is set.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const int rounds = roundsForTests > 0 ? roundsForTests : PasswordHashRounds;
    const QByteArray text = QByteArray(RecordTag) + "\r\n" + QByteArray::number(rounds) + "\r\n" +
                            salt.toHex() + "\r\n" + Derive(password, salt, rounds).toHex() + "\r\n";
    const std::string path = PasswordRecordPath();
    // Nobody else may read even the hash, not for a moment.
    switch (SaveFileBytes(path, text.toStdString(), {}, TFileAccess::Private)) {
    case SaveWritten:
        break;
    case SaveDiscFull:
        return "The disc is full.";
    default:
        return "The file " + FileNameText(path) + " could not be written.";
    }
    // Reading the record back proves that the new password will be accepted at the next start,
    // before success is reported.
    if (!CheckPassword(password))
        return "The file " + FileNameText(path) + " does not read back as written.";
    return {};
}

std::string ClearPassword() {
    const std::string path = PasswordRecordPath();
    std::error_code ec;
    fs::remove(path, ec);
    // The outcome is judged by whether a record is left, not by the error code, so clearing when
    // there was none also succeeds.
    if (ReadPasswordState() == TPasswordState::None) return {};
    return "The file " + FileNameText(path) + " could not be deleted.";
}

void SetPasswordHashRoundsForTests(int rounds) {
    roundsForTests = rounds;
}
