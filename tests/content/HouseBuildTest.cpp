#include <cstdio>
#include <fstream>

#include "content/house/HouseDoor.h"
#include "content/HouseFixture.h"

namespace hh::content::test {

TEST_F(HouseTest, the_default_layout_builds_without_a_fault) {
    for (auto& p : house().problems) ADD_FAILURE() << p;
    EXPECT_TRUE(built);
    EXPECT_GE(house().storeys.size(), 4u);
    EXPECT_GE(house().doors.size(), 20u);
    if (const char* dump = std::getenv("HH_DUMP_NAMES")) {
        std::ofstream out(dump);
        for (auto* r : scene().roots()) {
            std::vector<GameObject*> stack{r};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                out << o->name() << "\t" << o->path() << "\t" << o->tag() << "\t" << o->layer() << "\n";
                for (auto* c : o->children()) stack.push_back(c);
            }
        }
    }
}

}  // namespace hh::content::test
