/*
 * Reads one registry value and turns its bytes into text. GetKeyValue asks the Registry it is
 * handed for the raw value, passes errors on unchanged and leaves the decoding to DecodeKeyValue.
 * NativeRegistry picks the implementation at compile time, so callers need no platform switch.
 */
#include "registry.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmor::ui {

void DecodeKeyValue(std::uint32_t type, std::vector<std::uint8_t> bytes, std::string& keyVal) {
  if (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  switch (type) {
    case kRegSz:
      keyVal.assign(bytes.begin(), bytes.end());
      break;
    case kRegDword: {
      std::string text = "&h";
      // The bytes 2C 01 00 00 have lost their last zero above; read backwards, the other three
      // give "0", "1" and "2C", so the text is "&h012C".
      for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        // Room for two hexadecimal digits and the terminating zero; a byte needs no more.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(*it));
        text += digits;
      }
      keyVal = text;
      break;
    }
    default:
      break;
  }
}

RegistryResult<std::string> GetKeyValue(Registry& registry, std::uint32_t keyRoot,
                                        const std::string& keyName, const std::string& subKeyRef) {
  RegistryResult<RegistryValue> read =
      registry.ReadValue(keyRoot, keyName, subKeyRef, kKeyValueBufferSize);
  if (!read) return read.error();
  // Checked here as well, so the limit holds for any Registry implementation.
  if (read->Bytes.size() > kKeyValueBufferSize) return RegistryError::TooLong;
  std::string keyVal;
  DecodeKeyValue(read->Type, std::move(read->Bytes), keyVal);
  return keyVal;
}

namespace {

#ifdef _WIN32
class WindowsRegistry final : public Registry {
 public:
  RegistryResult<RegistryValue> ReadValue(std::uint32_t keyRoot, const std::string& keyName,
                                          const std::string& valueName,
                                          std::size_t bufferSize) override {
    HKEY key = nullptr;
    HKEY root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(keyRoot));
    if (RegOpenKeyExA(root, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
      return RegistryError::KeyMissing;
    }
    std::vector<std::uint8_t> buffer(bufferSize);
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes back as the number of bytes stored, to which the
    // buffer is cut below.
    DWORD size = static_cast<DWORD>(buffer.size());
    const LONG rc = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, buffer.data(), &size);
    // Closed before rc is examined, so no return below leaves the key open.
    RegCloseKey(key);
    if (rc == ERROR_MORE_DATA) return RegistryError::TooLong;
    if (rc != ERROR_SUCCESS) return RegistryError::ValueMissing;
    buffer.resize(size);
    return RegistryValue{static_cast<std::uint32_t>(type), std::move(buffer)};
  }
};
#else
// There is no registry here: every key is missing.
class EmptyRegistry final : public Registry {
 public:
  RegistryResult<RegistryValue> ReadValue(std::uint32_t, const std::string&, const std::string&,
                                          std::size_t) override {
    return RegistryError::KeyMissing;
  }
};
#endif

}  // namespace

std::unique_ptr<Registry> NativeRegistry() {
#ifdef _WIN32
  return std::make_unique<WindowsRegistry>();
#else
  return std::make_unique<EmptyRegistry>();
#endif
}

}  // namespace velmor::ui
