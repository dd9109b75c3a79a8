#pragma once

#include <string_view>

#include "core/DataMaster.h"

// The BCP-47 tag a language's texts are drawn with: it picks their fonts and reading direction.
// English for a value outside the languages.
std::string_view LanguageTag(DataMaster::LanguageType lang);

// The game's language for a locale name such as "ko_KR.UTF-8"; English for anything else.
DataMaster::LanguageType LanguageFromLocale(std::string_view locale);
