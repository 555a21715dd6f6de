// Read-only access to registry values, as the About box uses it to find the
// system-information tool.
//
// The byte decoding of a value (DecodeKeyValue) is a pure function; the reading
// goes through the small `Registry` interface: the real registry on Windows, and
// on other systems a registry without any keys (NativeRegistry reports every key
// as missing there). GetKeyValue puts both together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace velmor::ui {

// Root handles and value types with the numbers the registry uses.
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002u;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;

// The buffer GetKeyValue reads a value into; longer values count as unreadable.
inline constexpr std::size_t kKeyValueBufferSize = 1024;

// Why a value could not be read.
enum class RegistryError { KeyMissing, ValueMissing, TooLong };

template <class T>
using RegistryResult = Result<T, RegistryError>;

// A value as read: its type and its bytes as stored.
struct RegistryValue {
  std::uint32_t Type = 0;
  std::vector<std::uint8_t> Bytes;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens `keyName` under `keyRoot` for reading, reads the value `valueName` into a
  // buffer of `bufferSize` bytes and closes the key again.
  virtual RegistryResult<RegistryValue> ReadValue(std::uint32_t keyRoot, const std::string& keyName,
                                                  const std::string& valueName,
                                                  std::size_t bufferSize) = 0;
};

// The system's registry; off Windows one without any keys.
std::unique_ptr<Registry> NativeRegistry();

// Decodes the bytes of a value that was read: a trailing zero byte is dropped; a
// string (type 1) is returned as read; a 32-bit number (type 4) as "&h" followed by
// the hexadecimal digits of each byte, from the last byte to the first, each byte
// without a leading zero. For any other type `keyVal` is left as it was.
void DecodeKeyValue(std::uint32_t type, std::vector<std::uint8_t> bytes, std::string& keyVal);

// Reads one value and decodes it with DecodeKeyValue into an empty string (so a value
// of another type reads as ""). Fails when the key or the value is missing or the
// value does not fit the 1024-byte buffer.
RegistryResult<std::string> GetKeyValue(Registry& registry, std::uint32_t keyRoot,
                                        const std::string& keyName, const std::string& subKeyRef);

}  // namespace velmor::ui
