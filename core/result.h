// Result<T>: either a value or the message that explains why there is none.
// Expected failures travel as values; programmer errors are asserts.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "message.h"

namespace velmor {

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}        // NOLINT: implicit by design
  Result(Message error) : error_(std::move(error)) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // REQUIRES: !ok()
  const Message& error() const {
    assert(!ok());
    return error_;
  }

 private:
  std::optional<T> value_;
  Message error_;
};

// For operations that yield nothing but may fail.
struct Ok {};
using Status = Result<Ok>;

}  // namespace velmor
