// Registry values: the byte decoding, and GetKeyValue's failures over a fake registry.
#include "registry.h"

#include <QTest>

using velmor::ui::DecodeKeyValue;
using velmor::ui::GetKeyValue;
using velmor::ui::Registry;
using velmor::ui::RegistryError;
using velmor::ui::RegistryResult;
using velmor::ui::RegistryValue;

// Checks how the raw bytes of a registry value become text, and how GetKeyValue passes on what a
// registry answers. DecodeKeyValue is fed type and bytes directly from a data table, which is why
// the byte vector is declared as a metatype here. GetKeyValue runs over FakeRegistry: a test sets
// the answer in Next, makes the call, and then looks at the result and at the arguments the fake
// recorded. The last test asks the native registry, outside Windows only.
Q_DECLARE_METATYPE(std::vector<std::uint8_t>)

namespace {

// Takes ints so that the tables can list plain numbers; they must lie in 0 to 255, as the cast
// cuts off higher bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// The size is explicit because zero bytes count: "abc" with 3 leaves out the literal's closing
// zero, with 4 it would include it. It must not go beyond that closing zero.
std::vector<std::uint8_t> Text(const char* text, std::size_t size) {
  return std::vector<std::uint8_t>(text, text + size);
}

class FakeRegistry : public Registry {
 public:
  // Returned for whatever key is asked; until a test sets it, the key is missing.
  RegistryResult<RegistryValue> Next = RegistryError::KeyMissing;
  std::uint32_t Root = 0;
  std::string Key, Value;
  std::size_t BufferSize = 0;

  RegistryResult<RegistryValue> ReadValue(std::uint32_t keyRoot, const std::string& keyName,
                                          const std::string& valueName, std::size_t size) override {
    Root = keyRoot;
    Key = keyName;
    Value = valueName;
    // Only recorded, not enforced: Next may hold more bytes than the caller asked for, which the
    // 1025-byte case relies on.
    BufferSize = size;
    return Next;
  }
};

}  // namespace

class RegistryTest : public QObject {
  Q_OBJECT
 private slots:
  void decode_data() {
    QTest::addColumn<uint>("type");
    QTest::addColumn<std::vector<std::uint8_t>>("bytes");
    QTest::addColumn<QByteArray>("expected");  // KeyVal starts as "vorher"

    QTest::newRow("string with its zero byte") << 1u << Text("C:\\Programme\\msinfo32.exe", 26)
                                               << QByteArray("C:\\Programme\\msinfo32.exe");
    QTest::newRow("string without zero byte") << 1u << Text("abc", 3) << QByteArray("abc");
    QTest::newRow("only the zero byte") << 1u << Bytes({0}) << QByteArray("");
    QTest::newRow("empty string value") << 1u << Bytes({}) << QByteArray("");
    // Four bytes go in and three come out, so the expected array needs its length to keep the
    // inner zero.
    QTest::newRow("only one zero byte dropped") << 1u << Text("ab\0\0", 4) << QByteArray("ab\0", 3);
    // The bytes are written from last to first: 12, 34, 56, 78.
    QTest::newRow("number, last byte first")
        << 4u << Bytes({0x78, 0x56, 0x34, 0x12}) << QByteArray("&h12345678");
    // Each byte is written without padding: 0A, 0B, 0C, 0D give A, B, C, D.
    QTest::newRow("number, bytes without leading zero")
        << 4u << Bytes({0x0D, 0x0C, 0x0B, 0x0A}) << QByteArray("&hABCD");
    // From last to first the bytes give 0, 0, 0, 1; without the first zero, 001 is left.
    QTest::newRow("number with high zero byte dropped")
        << 4u << Bytes({0x01, 0x00, 0x00, 0x00}) << QByteArray("&h001");
    // From last to first: 0, FF, 0, 0, and without the first zero FF00.
    QTest::newRow("number, zero inside")
        << 4u << Bytes({0x00, 0x00, 0xFF, 0x00}) << QByteArray("&hFF00");
    QTest::newRow("binary value keeps KeyVal") << 3u << Bytes({1, 2, 3}) << QByteArray("vorher");
    QTest::newRow("expandable string keeps KeyVal")
        << 2u << Text("%SystemRoot%", 13) << QByteArray("vorher");
  }

  void decode() {
    QFETCH(uint, type);
    QFETCH(std::vector<std::uint8_t>, bytes);
    QFETCH(QByteArray, expected);
    // A starting text that is not empty tells a value left untouched from one set to empty.
    std::string keyVal = "vorher";
    DecodeKeyValue(type, bytes, keyVal);
    // Compared with its length, so that zero bytes inside the text count.
    QCOMPARE(QByteArray(keyVal.data(), static_cast<qsizetype>(keyVal.size())), expected);
  }

  void getKeyValueReadsThroughTheRegistry() {
    FakeRegistry registry;
    registry.Next = RegistryValue{1, Text("C:\\x.exe", 9)};
    const RegistryResult<std::string> keyVal =
        GetKeyValue(registry, velmor::ui::kHkeyLocalMachine, "SOFTWARE\\A", "PATH");
    QVERIFY(keyVal);
    QCOMPARE(QString::fromStdString(*keyVal), QStringLiteral("C:\\x.exe"));
    QCOMPARE(registry.Root, velmor::ui::kHkeyLocalMachine);
    QCOMPARE(QString::fromStdString(registry.Key), QStringLiteral("SOFTWARE\\A"));
    QCOMPARE(QString::fromStdString(registry.Value), QStringLiteral("PATH"));
    QCOMPARE(registry.BufferSize, std::size_t{1024});

    // A value of another type is read, as an empty text.
    registry.Next = RegistryValue{3, Bytes({1, 2, 3})};
    const RegistryResult<std::string> binary =
        GetKeyValue(registry, velmor::ui::kHkeyLocalMachine, "SOFTWARE\\A", "PATH");
    QVERIFY(binary);
    QVERIFY(binary->empty());
  }

  void getKeyValueFailures_data() {
    QTest::addColumn<int>("readError");  // -1: the registry gives `size` bytes
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("expected");
    const int keyMissing = int(RegistryError::KeyMissing);
    const int valueMissing = int(RegistryError::ValueMissing);
    const int tooLong = int(RegistryError::TooLong);
    QTest::newRow("key missing") << keyMissing << 0 << keyMissing;
    QTest::newRow("value missing") << valueMissing << 0 << valueMissing;
    QTest::newRow("longer than the buffer") << tooLong << 0 << tooLong;
    // One byte more than the 1024 asked for. The fake hands them over without complaint, so
    // GetKeyValue itself has to refuse them.
    QTest::newRow("more bytes than the buffer") << -1 << 1025 << tooLong;
  }

  void getKeyValueFailures() {
    QFETCH(int, readError);
    QFETCH(int, size);
    QFETCH(int, expected);
    FakeRegistry registry;
    // A RegistryError travels through the table as an int, with -1 free to mean that the read
    // succeeds.
    if (readError >= 0) {
      registry.Next = static_cast<RegistryError>(readError);
    } else {
      registry.Next =
          RegistryValue{1, std::vector<std::uint8_t>(static_cast<std::size_t>(size), 'a')};
    }
    const RegistryResult<std::string> keyVal =
        GetKeyValue(registry, velmor::ui::kHkeyLocalMachine, "K", "V");
    QVERIFY(!keyVal);
    QCOMPARE(int(keyVal.error()), expected);
  }

  void nativeRegistryOffWindowsHasNoKeys() {
#ifndef _WIN32
    // On Windows this body is compiled out and the test passes without a check.
    auto registry = velmor::ui::NativeRegistry();
    const RegistryResult<std::string> keyVal =
        GetKeyValue(*registry, velmor::ui::kHkeyLocalMachine,
                    "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    QVERIFY(!keyVal);
    QCOMPARE(keyVal.error(), RegistryError::KeyMissing);
#endif
  }
};

// No application object is created; nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(RegistryTest)
#include "registry_test.moc"
