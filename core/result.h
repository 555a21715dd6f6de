// Result<T>: either a value or the error that explains why there is none. Every
// expected failure in the program travels as a Result; programmer errors are asserts.
// The error is a Message for the user unless said otherwise (the file-system seam
// reports a SysError, which its callers turn into a message).
#pragma once

#include <cassert>
#include <optional>
#include <utility>

#include "message.h"

namespace velmor {

template <class T, class E = Message>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(E error) : error_(std::move(error)) {}  // NOLINT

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
  const E& error() const {
    assert(!ok());
    return error_;
  }

 private:
  std::optional<T> value_;
  E error_{};
};

// For operations that yield nothing but may fail.
struct Ok {};
using Status = Result<Ok>;

}  // namespace velmor
