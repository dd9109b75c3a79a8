#pragma once

#include <optional>
#include <string_view>

#include "core/DataMaster.h"

// The language names, as the enumerators are spelled; the empty name for a value outside them.
std::string_view LanguageTypeName(DataMaster::LanguageType lang);
std::optional<DataMaster::LanguageType> LanguageTypeFromName(std::string_view name);
