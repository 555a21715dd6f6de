// JSON files of the outputs (ipuz, report) as text: the values come from nlohmann's
// JSON library, laid out so that a person can read the file too.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velmor::output {

// The value as UTF-8 text ending in LF: an object has one member a line, an array of
// arrays or objects one element a line (each element on its line as compact JSON),
// everything else compact. Keys keep their order.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace velmor::output
