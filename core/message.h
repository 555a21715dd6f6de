// A message for the user: text, window title and icon, as a message box shows it.
// The core never shows anything itself; it hands messages to its caller or observer.
#pragma once

#include <string>
#include <utility>

namespace velmor {

enum class Icon { None, Information, Critical };

struct Message {
  std::string text;
  std::string title = "Velmor";
  Icon icon = Icon::None;

  friend bool operator==(const Message&, const Message&) = default;
};

// A refusal: the run ends with this message (title "Fehler", critical icon).
inline Message ErrorMessage(std::string text) {
  return Message{std::move(text), "Fehler", Icon::Critical};
}

}  // namespace velmor
