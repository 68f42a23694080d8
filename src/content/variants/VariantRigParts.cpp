/*
 * Builds what both hunters need: a navigation agent with fixed tuning, only its height left to the
 * caller, and one set of five hidden messages for each kind of knock-down. The messages go back to
 * the caller in order of difficulty and, when there is a controller, also into its English,
 * Chinese and Japanese lists.
 */
#include "content/variants/VariantRigParts.h"

#include "flow/GameControll.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hh::content::variants {

NavMeshAgent* HunterAgent(GameObject& hunter, float height) {
    auto* agent = hunter.AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = height;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    agent->stoppingDistance = 0.8f;
    return agent;
}

std::vector<Ref<GameObject>> DownMessages(Scene& s, game::GameControll* gc, const std::string& prefix,
                                          const std::string& who, const std::string& he, const std::string& nameCh,
                                          const std::string& nameJp, bool shot) {
    GameObject* canvas = Existing(s, "Canvas");
    std::vector<Ref<GameObject>> out;
    // Row 0 serves a plain knock-down, row 1 a shot: shot down at difficulty 2 reads "60". These
    // are words on the screen only, so the hunter's real time on the ground has to be kept equal
    // to them elsewhere.
    const char* seconds[2][5] = {{"90", "60", "30", "15", "7.5"}, {"120", "90", "60", "30", "15"}};
    for (int d = 0; d < 5; ++d) {
        GameObject* o = s.CreateObject(prefix + (shot ? "ShotRagdollText" : "RagdollText") + std::to_string(d), canvas);
        o->AddComponent<RectTransform>()->Place({0.5f, 0.7f}, {0, 0}, {900, 60});
        auto* t = o->AddComponent<Text>();
        const std::string n = seconds[shot ? 1 : 0][d];
        const std::string eng = who + (shot ? " is shot down. " : " is down. ") + he + " gets up again in " + n + " seconds.";
        t->text = eng;
        t->fontSize = 30;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = Color(0.9f, 0.2f, 0.15f);
        t->raycastTarget = false;
        o->SetActive(false);
        out.push_back(o);
        // One push to each list per message keeps the label and its three translations at the same
        // index.
        if (gc) {
            gc->Text2.push_back(t);
            gc->All_Eng2.push_back(eng);
            gc->All_CH2.push_back(nameCh + (shot ? "被击倒了。" : "倒下了。") + n + "秒后重新站起来。");
            gc->All_JP2.push_back(nameJp + (shot ? "は撃ち倒された。" : "は倒れた。") + n + "秒後にまた起き上がる。");
        }
    }
    return out;
}

}  // namespace hh::content::variants
