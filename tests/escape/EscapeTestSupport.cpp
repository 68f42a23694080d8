/*
 * Extends the items scene with a start zone and the escape routes, then caches the components that
 * the tests drive. The scene manager is attached before the base SetUp runs, and the lookups come
 * after it because the components must exist by then. TearDown clears the scene registry last.
 */
#include "EscapeTestSupport.h"

#include <algorithm>

#include "content/escape/EscapeContent.h"
#include "platform/app/SceneManager.h"
#include "platform/physics/BoxCollider.h"

namespace hh::test {

void EscapeScene::Extend(Scene& s) {
    ItemsScene::Extend(s);
    // The boat's zone away from where the player stands: the tests take the player there.
    GameObject* zone = s.CreateObject("StartBoatTrigger");
    zone->transform().setPosition({-6, 1, 6});
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    content::AttachEscapes(s);
}

void EscapeScene::SetUp() {
    SceneManager::Register("End", 2, [](Scene& s) { s.CreateObject("EndSet"); });
    SceneManager::Attach(engine);
    ItemsScene::SetUp();
    boatFill = scene->FindObjectOfType<game::FillGasline>(true);
    heliFill = scene->FindObjectOfType<game::FillGasline2>(true);
    boatStart = scene->FindObjectOfType<game::StartBoatTrigger>(true);
    gameOver = scene->FindObjectOfType<game::GameOver>(true);
}

void EscapeScene::TearDown() {
    ItemsScene::TearDown();
    SceneManager::Reset();
}

void EscapeScene::CompleteAll() {
    // Walks pointers, so the fill changes the manager's own lists; their lengths stay as they are.
    for (auto* list : {&escape->Door, &escape->Boat, &escape->Helicopter}) std::fill(list->begin(), list->end(), true);
}

bool EscapeScene::Shown(const std::string& name) {
    GameObject* o = scene->FindByPath(name);
    // A path that finds nothing counts as not shown.
    return o && o->activeInHierarchy();
}

}  // namespace hh::test
