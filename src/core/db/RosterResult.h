#pragma once

#include <QString>

#include <optional>

// Why a roster operation failed, in words for the teacher. A failed write also says whether its
// changes could be undone: rollbackFailure is empty when the tables are as they were.
struct RosterError {
    QString description;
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
