/*
 * Registers the shared clips for reflection under their field names. ClipValue.h must stay
 * included above the list: it makes a clip read as its name, or as an empty value when unset, and
 * refuses writes.
 */
#include "flow/AudioManager.h"

#include "flow/ClipValue.h"

namespace hh::game {

HH_REFLECT(AudioManager) {
    HH_FIELD(TomatoHit);
    HH_FIELD(RemakeVethraHit);
    HH_FIELD(RemakeVethraBed);
    HH_FIELD(SnowDrop);
    HH_FIELD(BabyBite);
    HH_FIELD(GetCaughtByMonster);
    HH_FIELD(GetVovuvadCaughtOnBed);
    HH_FIELD(GetVovuvadCaught);
    HH_FIELD(GetCaughtOnBed);
    HH_FIELD(GetCaught);
    HH_FIELD(PlayerGetHit);
    HH_FIELD(DayShow);
    HH_FIELD(蹲起音效);
    HH_FIELD(PlyaerFall);
    HH_FIELD(SnowStep);
    HH_FIELD(GrusStep);
    HH_FIELD(WoodStep_Nightmare);
    HH_FIELD(WoodStep);
    HH_FIELD(WoodStep_Player);
    HH_FIELD(WaterStep);
    HH_FIELD(SkeletonFindPlayerSounds);
    HH_FIELD(VethraSounds);
    HH_FIELD(VovuvadSounds);
    HH_FIELD(VovuvadLaugh);
    HH_FIELD(BabySounds);
}

}  // namespace hh::game
