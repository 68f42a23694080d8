// The interface in one include: canvases and rectangles, images, labels and
// fonts, the controls, the event system's pick and the on-screen joystick.
//
// Headless throughout: this module lays things out and dispatches touches;
// the renderer draws what it finds (Canvas::RootCanvases, each Graphic's
// screenRect, Text::BuildQuads with a GlyphAtlas, TextMesh::BuildQuads).
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiProbes.h"
#include "platform/ui/Utf8.h"
