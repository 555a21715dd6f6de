#include "jsontext.h"

namespace velmor::output {

namespace {

using Json = nlohmann::ordered_json;

// Compact JSON; a string that is no valid UTF-8 cannot occur (every text of a run is
// decoded and written as UTF-8), and would get U+FFFD rather than end the output.
std::string Compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool HasStructuredElements(const Json& array) {
  for (const Json& e : array) {
    if (e.is_array() || e.is_object()) return true;
  }
  return false;
}

void Append(std::string& text, const Json& value, const std::string& indent) {
  const std::string inner = indent + "  ";
  if (value.is_object() && !value.empty()) {
    text += "{\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
      text += inner + Compact(it.key()) + ": ";
      Append(text, it.value(), inner);
      text += i + 1 < value.size() ? ",\n" : "\n";
    }
    text += indent + "}";
  } else if (value.is_array() && HasStructuredElements(value)) {
    text += "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      text += inner + Compact(value[i]);
      text += i + 1 < value.size() ? ",\n" : "\n";
    }
    text += indent + "]";
  } else {
    text += Compact(value);
  }
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& value) {
  std::string text;
  Append(text, value, "");
  return text + "\n";
}

}  // namespace velmor::output
