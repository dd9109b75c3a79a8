/*
 * Looks the instance up among the current scene's managers on every call.
 */
#include "core/TextMaster.h"
#include "platform/Scene.h"

TextMaster* TextMaster::GetInstance() { return platform::Scene::Current().Managers().Find<TextMaster>(); }
