#pragma once
// The program entry's work, whatever backend shows it.

#include <string>
#include <vector>

/// The information box's text and caption ("/ih").
inline constexpr const char* infoText = "Сделано в Velmar.";
inline constexpr const char* infoCaption = "Velmar Info";

/// With the first parameter "/ih" shows only the information box; otherwise builds the main schema,
/// starts it, runs the message loop until the window closes and destroys the schema. Uses the
/// installed backend. Answers the process's exit status.
int runConverterProgram(const std::vector<std::string>& args);
