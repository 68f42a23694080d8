/*
 * Checks which interface elements a screen point picks and in what order, and how anchors, pivot
 * and size turn into a screen rectangle. Elements go on the fixture's canvas or on one a test
 * adds; NamesAt then turns the EventSystem's hits, front to back, into names, so an order compares
 * as a plain list. The rectangle tests leave picking out and read the screen rectangle directly.
 * The table-driven tests reuse one scene, so each round removes its objects and steps a frame
 * before the next.
 */
#include "UiFixture.h"

namespace hh::test {
namespace {

using Names = std::vector<std::string>;

class Pick : public UiFixture {};

TEST_F(Pick, returns_the_topmost_element_first_later_siblings_and_children_over_parents) {
    Element("Background", nullptr, {0, 0, 1280, 720});
    GameObject* panel = &Element("Panel", nullptr, {100, 100, 400, 400})->gameObject();
    Element("Option", panel, {50, 50, 100, 100});  // canvas (150..250, 150..250)
    Element("Overlay", nullptr, {120, 120, 200, 200});  // a later sibling of the panel, drawn over it

    // The first point lies in all four boxes. The second, (400, 400), is past Overlay (120..320)
    // and Option but still inside Panel (100..500).
    EXPECT_EQ(NamesAt({200, 200}), (Names{"Overlay", "Option", "Panel", "Background"}));
    EXPECT_EQ(NamesAt({400, 400}), (Names{"Panel", "Background"}));
    EXPECT_EQ(NamesAt({1000, 600}), (Names{"Background"}));
}

TEST_F(Pick, a_canvas_with_a_higher_sort_order_is_picked_first_whatever_the_creation_order) {
    GameObject* top = scene->CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->sortOrder = 5;
    Element("Popup", top, {0, 0, 300, 300});
    Element("Behind", nullptr, {0, 0, 300, 300});  // on the first canvas, made later

    EXPECT_EQ(NamesAt({10, 10}), (Names{"Popup", "Behind"}));
    // Raising the first canvas from its default above 5 flips the order with no frame stepped in
    // between, so a pick has to read sortOrder when it is asked.
    canvas->sortOrder = 10;
    EXPECT_EQ(NamesAt({10, 10}), (Names{"Behind", "Popup"}));
}

// One way to take an element out of picking. The change gets the hidden object itself and may act
// on it, on its parent or on its canvas.
struct SkipCase {
    const char* what;
    std::function<void(GameObject& hidden)> change;
};

TEST_F(Pick, skips_inactive_objects_disabled_graphics_and_elements_that_take_no_pointer_events) {
    const SkipCase cases[] = {
        {"object inactive", [](GameObject& o) { o.SetActive(false); }},
        {"parent inactive", [](GameObject& o) { o.parent()->SetActive(false); }},
        {"graphic disabled", [](GameObject& o) { o.GetComponent<Image>()->setEnabled(false); }},
        {"raycastTarget off", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
        {"its canvas disabled",
         [](GameObject& o) { o.GetComponentInParent<Canvas>()->setEnabled(false); }},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* own = scene->CreateObject("OwnCanvas");
        // Sort order 1 keeps Hidden in front of Under, although Under is created later.
        own->AddComponent<Canvas>()->sortOrder = 1;
        // Gives the "parent inactive" case a parent to switch off that is not the canvas object.
        GameObject* holder = Box("Holder", own, {0, 0, 500, 500});
        GameObject* hidden = &Element("Hidden", holder, {0, 0, 200, 200})->gameObject();
        Element("Under", nullptr, {0, 0, 200, 200});
        // Without this check a case would pass even if Hidden could not be picked in the first
        // place.
        ASSERT_EQ(NamesAt({50, 50}).front(), "Hidden");

        c.change(*hidden);
        Names names = NamesAt({50, 50});
        EXPECT_EQ(std::count(names.begin(), names.end(), "Hidden"), 0);
        // Leaving the list is not enough: the hidden element must also let the point through to
        // what lies behind it.
        EXPECT_EQ(names.front(), "Under");

        scene->Destroy(own);
        // Under hangs on the fixture's canvas, not below own, so it needs a Destroy of its own.
        scene->Destroy(scene->Find("Under"));
        Step();
    }
}

TEST_F(Pick, a_label_on_a_button_leaves_the_button_first_under_the_finger) {
    GameObject* button = Box("StandCrouch", nullptr, {0, 0, 200, 100});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    // The label covers the whole button and is its child, so it would come first if it took the
    // pointer. The expected list holds the button alone.
    Element<Text>("Text", button, {0, 0, 200, 100})->text = "Crouch";

    EXPECT_EQ(NamesAt({100, 50}), (Names{"StandCrouch"}));
}

TEST_F(Pick, an_empty_screen_point_picks_nothing) {
    Element("Small", nullptr, {0, 0, 10, 10});
    EXPECT_TRUE(NamesAt({640, 360}).empty());
    EXPECT_EQ(EventSystem::Ensure(*scene).FirstUnder({640, 360}), nullptr);
}

// The first five values after the name are inputs in canvas units or fractions of the parent;
// expected is in screen pixels with the origin at the bottom left.
struct RectCase {
    const char* what;
    Vector2 screen;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST_F(Pick, rectangles_follow_anchors_pivot_and_size_through_the_canvas_scale) {
    // Top-right case: the anchor is at (1280, 720), the offset of -10 puts the pivot at (1270,
    // 710), and a 100 by 100 box hanging from its top-right corner starts at (1170, 610).
    // Stretched case: sizeDelta adds to the anchored span, so 1280 - 20 = 1260, and the centred
    // pivot leaves 10 on each side.
    const RectCase cases[] = {
        {"centred box", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"stretched with insets", {1280, 720}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"top-right corner, pivot top-right", {1280, 720}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100},
         {1170, 610, 100, 100}},
        // 1920x1080 against a 1280x720 reference: 1.5 pixels per canvas unit on both axes.
        {"scaled screen", {1920, 1080}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}, {150, 150, 150, 150}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Input::setScreenSize(c.screen);
        GameObject* o = scene->CreateObject("Box", canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        const Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
        scene->Destroy(o);
        Step();
    }
}

TEST_F(Pick, a_child_is_laid_out_inside_its_parent_and_scales_with_it) {
    GameObject* parent = Box("Parent", nullptr, {100, 100, 200, 200});
    GameObject* child = scene->CreateObject("Child", parent);
    child->AddComponent<RectTransform>()->Stretch();
    EXPECT_EQ(ScreenRectOf(*child), Rect(100, 100, 200, 200));

    parent->transform().setLocalScale({0.5f, 0.5f, 1});  // about the parent's bottom-left pivot
    // The child has no scale of its own. Its 200 units shrink to 100 through the parent, and the
    // corner at (100, 100) stays put.
    EXPECT_EQ(ScreenRectOf(*child), Rect(100, 100, 100, 100));
    parent->transform().setLocalScale({0, 0, 1});  // scaled to nothing: only its corner remains
    EXPECT_EQ(ScreenRectOf(*child).width, 0);
}

}  // namespace
}  // namespace hh::test
