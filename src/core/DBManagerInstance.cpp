/*
 * Looks the manager up through the current scene on each call, caching nothing here.
 */
#include "core/DBManager.h"
#include "platform/Scene.h"

DBManager* DBManager::GetInstance() { return platform::Scene::Current().Managers().Find<DBManager>(); }
