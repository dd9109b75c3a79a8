// The lobby controller's scene accessor.

#include "lobby/MenuManager.h"

#include "platform/Scene.h"

MenuManager* MenuManager::GetInstance() { return platform::Scene::Current().Managers().Find<MenuManager>(); }
