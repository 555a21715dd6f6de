// A message for the user: text, window title and icon, as a message box shows it.
// The core never shows anything itself; it hands messages to its caller or observer.
#pragma once

#include <string>
#include <utility>

namespace velmor {

enum class MessageIcon { None, Information, Critical };

struct Message {
  Message() = default;
  explicit Message(std::string text, std::string title = "Velmor",
                   MessageIcon icon = MessageIcon::None, std::string details = {})
      : Text(std::move(text)), Title(std::move(title)), Icon(icon), Details(std::move(details)) {}

  std::string Text;
  std::string Title = "Velmor";
  MessageIcon Icon = MessageIcon::None;
  std::string Details;  // shown on request below the text (a box's "Details"); may be empty

  friend bool operator==(const Message&, const Message&) = default;
};

// A refusal: the run ends with this message (title "Fehler", critical icon).
inline Message ErrorMessage(std::string text) {
  return Message{std::move(text), "Fehler", MessageIcon::Critical};
}

// Receives messages for the user: the states that the placement rules exclude
// ("#001" ... "#004") and, as RunObserver, the reports of a run.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const Message& message) = 0;
};

}  // namespace velmor
