// The animation module in one include: clips, the clip player, the animator,
// head tracking and the per-scene system that drives them.
#pragma once

#include "platform/anim/AnimTargets.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/HeadLookController.h"
