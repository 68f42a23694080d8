/*
 * Builds the two halves of the minimap, a camera carried by the player and a framed picture on the
 * canvas, and joins them through one component on the camera object. Nothing is created unless the
 * game controller, its player and a canvas are found. Both halves start inactive and go into the
 * controller's list, which decides when they show.
 */
#include "content/menu/MiniMapContent.h"

#include "content/menu/MenuWidgets.h"
#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "menu/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace hh::content::menu {

void AttachMiniMap(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    GameObject* player = gc ? gc->Player.get() : nullptr;
    GameObject* canvas = nullptr;
    // Objects that merely share the name are passed over; with several real canvases the last one
    // found wins.
    for (GameObject* c : s.FindAllByName("Canvas"))
        if (c->GetComponent<Canvas>()) canvas = c;
    if (!gc || !player || !canvas) return;

    // As a child of the player the camera moves and turns with it, and the 90 degree pitch points
    // it straight down.
    GameObject* camObj = s.CreateObject("MiniMapCamera", player);
    camObj->transform().setLocalPosition({0, 1.5f, 0});
    camObj->transform().setLocalEulerAngles({90, 0, 0});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 40;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color{0.02f, 0.02f, 0.03f, 1};
    auto* zoom = camObj->AddComponent<game::MiniMap>();
    zoom->Cam = cam;
    zoom->KeyControll = s.FindObjectOfType<game::KeyControll>(true);

    GameObject* frame = UiObject(s, "MiniMapImage", canvas, {0, 1}, {16, -16}, {212, 212}, {0, 1});
    auto* border = frame->AddComponent<Image>();
    border->color = Color{0, 0, 0, 0.7f};
    border->raycastTarget = false;
    GameObject* picture = UiObject(s, "MiniMapPicture", frame, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* raw = picture->AddComponent<RawImage>();
    raw->raycastTarget = false;
    zoom->Picture = raw;

    gc->MiniMap.push_back(camObj);
    gc->MiniMap.push_back(frame);
    camObj->SetActive(false);
    frame->SetActive(false);
}

}  // namespace hh::content::menu
