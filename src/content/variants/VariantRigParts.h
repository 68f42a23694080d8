// What the two rigs share besides content/RigParts: the knock-down messages
// and a hunter's agent.
#pragma once

#include <string>
#include <vector>

#include "content/RigParts.h"
#include "platform/core/Core.h"

namespace hh {
class Camera;
class NavMeshAgent;
}  // namespace hh

namespace hh::game {
class AI_RemakeVethra;
class AI_Vovuvad;
class GameControll;
}  // namespace hh::game

namespace hh::content::variants {

/// A hunter's agent: narrow enough for the house's doorways.
NavMeshAgent* HunterAgent(GameObject& hunter, float height);
/// The knock-down messages of `who` ("Vovuvad", "Vethra"; `he` "He" or "She"), one per difficulty, each
/// saying how long the hunter stays down, named `prefix` + "RagdollText" / "ShotRagdollText" + the
/// difficulty; registered with the game controller's three-language texts.
std::vector<Ref<GameObject>> DownMessages(Scene& s, game::GameControll* gc, const std::string& prefix,
                                          const std::string& who, const std::string& he, const std::string& nameCh,
                                          const std::string& nameJp, bool shot);

}  // namespace hh::content::variants

namespace hh::content {
/// The two hunters, each completed and wired; they learn of each other in AttachOtherHunters.
game::AI_Vovuvad* AttachVovuvad(Scene& s);
game::AI_RemakeVethra* AttachRemakeVethra(Scene& s);
}  // namespace hh::content
