#pragma once
// The faults of a translation against the English template: a message missing, left
// empty or fuzzy, one the template does not have, English that is not the template's
// (the translation is out of date), a plural header that does not parse, the wrong number
// of plural forms, and placeholders that differ from the English text.
#include <string>
#include <vector>

#include "platform/MessageCatalog.h"

struct MessageFault {
  std::string key;  // the msgctxt; empty for the file as a whole
  std::string reason;
};

std::vector<MessageFault> CheckTemplate(const PoFile& english);
std::vector<MessageFault> CheckTranslation(const PoFile& english, const PoFile& translation);
