// The library's message texts, the message hook of DisplayZEMErrorMessage
// and the switch that hides the library's own version.
#pragma once

#include "zem/ZEMDevice.h"

#include <string>

namespace zemsim {

std::string errorText(int code);
// UTF-8 text into a caller's buffer: null-terminated, at most 255 units.
void copyText(const std::string &text, zchar out[ZEM_TEXT_UNITS]);
std::string fromText(const zchar *text);
// Hands (title, text) to the installed hook, else writes it to stderr.
// Called without any simulator lock held.
void showMessage(int code);
bool libraryVersionHidden();

} // namespace zemsim
