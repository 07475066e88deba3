#pragma once

#include <QString>

#include <optional>
#include <utility>

// What kept a roster operation from its result. The core names the kind and keeps the technical
// detail; a window words it for the teacher in the interface's language (and shows the detail
// as the message's details).
enum class RosterErrorKind {
    // The store is not open: no class is open, or it was closed under the caller.
    Closed,
    // The engine failed (disk, lock, damaged table ...); detail and engineCode say how.
    Engine,
    // Opening the roster file (file names it).
    FileIsFolder,
    FileIsPlainDatabase,
    WrongPasswordOrDamaged,
    FileBusy,
    FileNoPermission,
    FileUnopenable,
    FileUncreatable,
    FileReadOnly,
    DiskFull,
    TablesUncreatable,
    TodayResetFailed,
    // A score or an undo for a student (sequence, name) who is no longer in the roster under
    // that number and name: nothing was written.
    StudentGone,
    // The counter column of the student (name) is at value and would pass Roster::kMaxNumber by
    // adding `added`: nothing was written.
    CounterFull,
    // The history holds a result (text) that is not a score of its mode: nothing was undone.
    NotAScore,
    // A name longer than Roster::kNameChars (name, at row `sequence`).
    NameTooLong,
    // The editor's cell at row `sequence`, column `column` holds text, not a number 0..32767.
    NotANumber,
    // Backups: none could be made (nothing was changed); a copy could not be put in place; a
    // copy does not open with the current password (file names the copy).
    BackupFailed,
    RestoreFailed,
    BackupUnopenable,
    // Classes (name names the class).
    ClassNameLength,
    ClassNameIsDefault,
    ClassNameStartsWithDot,
    ClassNameCharacters,
    ClassExists,
    ClassMissing,
    DefaultClassFixed,
    ClassFolderFailed,
    ClassRenameFailed,
    ClassRemoveFailed,
};

struct RosterError {
    RosterError() = default;
    explicit RosterError(RosterErrorKind k) : kind(k) {}

    RosterErrorKind kind = RosterErrorKind::Engine;
    // Technical detail: the engine's or the system's own words, for the details and stderr.
    QString detail;
    int engineCode = 0;
    // Whom or what the error is about, as its kind says.
    QString file;
    QString name;
    int sequence = 0;
    QString column;
    QString text;
    int value = 0;
    int added = 0;
    // Empty when a failed write was undone; otherwise why it could not be, in the engine's words.
    QString rollbackFailure;
};

// The outcome of a roster operation: a value, or the error that kept it from one.
template <typename Value>
struct RosterResult {
    std::optional<Value> value;
    RosterError error;

    RosterResult(Value v) : value(std::move(v)) {}  // NOLINT: results convert from values
    RosterResult(RosterError e) : error(std::move(e)) {}
    explicit operator bool() const { return value.has_value(); }
    const Value& operator*() const { return *value; }
    const Value* operator->() const { return &*value; }
};

// A write gives back nothing but whether it failed.
using RosterStatus = std::optional<RosterError>;
