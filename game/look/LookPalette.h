/*
 * Names the look's colours as compile-time constants, with components from 0 to 1 and an optional
 * fourth for alpha. LevelMapModels bakes its colours into mesh vertices, while LookMaterials and
 * LookCameras pass some on to materials and the camera. Several entries hold equal values under
 * separate names, so one part can be recoloured without the other; an entry used by two models
 * changes both.
 */
#pragma once

#include "engine/math/Color.h"

// The colours of the game's one style: soft pastels, warm light, nothing darker than it must be.
// Parts are painted through vertex tints, so most pieces share one white material and batch.
struct LookPalette {
    // Board
    static constexpr engine::Color FloorTile{0.99f, 0.97f, 0.92f};
    static constexpr engine::Color FloorTileAlternate{0.94f, 0.90f, 0.83f};
    static constexpr engine::Color FloorGrout{0.78f, 0.70f, 0.60f};
    static constexpr engine::Color WallSide{0.93f, 0.78f, 0.58f};
    static constexpr engine::Color WallBase{0.80f, 0.62f, 0.45f};
    static constexpr engine::Color Grass{0.56f, 0.82f, 0.40f};
    static constexpr engine::Color GrassEdge{0.45f, 0.74f, 0.32f};
    static constexpr engine::Color Fence{0.99f, 0.98f, 0.95f};
    static constexpr engine::Color FencePost{0.90f, 0.88f, 0.84f};
    static constexpr engine::Color Leaves{0.36f, 0.72f, 0.36f};
    static constexpr engine::Color LeavesLight{0.50f, 0.84f, 0.42f};
    static constexpr engine::Color Bark{0.58f, 0.40f, 0.27f};
    static constexpr engine::Color FlowerPink{1.0f, 0.56f, 0.70f};
    static constexpr engine::Color FlowerYellow{1.0f, 0.88f, 0.35f};
    static constexpr engine::Color FlowerWhite{1.0f, 1.0f, 0.97f};

    // Spawner building
    static constexpr engine::Color HouseWall{0.56f, 0.86f, 0.78f};
    static constexpr engine::Color HouseTrim{1.0f, 1.0f, 0.98f};
    static constexpr engine::Color HouseRoof{0.86f, 0.52f, 0.36f};
    static constexpr engine::Color HouseRoofEdge{0.70f, 0.40f, 0.30f};
    static constexpr engine::Color Doorway{0.22f, 0.18f, 0.26f};
    static constexpr engine::Color SignFace{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color SignRim{1.0f, 0.76f, 0.25f};
    static constexpr engine::Color SignText{0.20f, 0.22f, 0.40f};

    // Passengers
    static constexpr engine::Color EyeWhite{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Pupil{0.12f, 0.12f, 0.18f};
    // The fourth number is alpha, which makes the shadow about one third opaque.
    static constexpr engine::Color Shadow{0.10f, 0.14f, 0.22f, 0.32f};
    // The colour-blind prints: dark on light colours, light on dark ones.
    static constexpr engine::Color MarkerInkDark{0.13f, 0.13f, 0.18f};
    // LookMaterials::MarkerInk compares both inks by luma and switches halfway between them.
    // Changing either ink moves that limit, and with it which base colours get which print.
    static constexpr engine::Color MarkerInkLight{1.0f, 1.0f, 0.97f};
    // The rim of a car's plaque darkens the car's colour.
    static constexpr engine::Color PlateRim{0.55f, 0.55f, 0.60f};

    // Headwear: deep and earthy, far from every passenger colour, so a hat is never read as
    // one.
    static constexpr engine::Color Cap{0.45f, 0.30f, 0.22f};
    static constexpr engine::Color CapButton{0.80f, 0.68f, 0.52f};
    static constexpr engine::Color PartyStripe{0.45f, 0.16f, 0.38f};
    // Same value as CapButton but a separate entry, so either can change alone.
    static constexpr engine::Color PartyStripeLight{0.80f, 0.68f, 0.52f};
    static constexpr engine::Color PartyPompom{0.20f, 0.20f, 0.26f};
    // Equal to PartyPompom, as TopHatBand is to PartyStripe. Nothing links the pairs, so a change
    // to one must be repeated in the other if they are to keep matching.
    static constexpr engine::Color TopHat{0.20f, 0.20f, 0.26f};
    static constexpr engine::Color TopHatBand{0.45f, 0.16f, 0.38f};
    static constexpr engine::Color CrownBronze{0.62f, 0.45f, 0.20f};
    static constexpr engine::Color CrownJewel{0.55f, 0.08f, 0.18f};

    // Cars
    static constexpr engine::Color Chassis{0.30f, 0.32f, 0.40f};
    static constexpr engine::Color Wheel{0.22f, 0.22f, 0.28f};
    static constexpr engine::Color Hub{0.85f, 0.86f, 0.90f};
    static constexpr engine::Color Seat{0.36f, 0.30f, 0.42f};
    // Also the rungs of the level map's ladder, so a new value here changes the map too.
    static constexpr engine::Color Wood{0.92f, 0.74f, 0.50f};
    // Also the ladder's side rails, where the darker tone sets them off from the rungs.
    static constexpr engine::Color WoodDark{0.72f, 0.52f, 0.34f};
    static constexpr engine::Color MatchHead{0.92f, 0.22f, 0.22f};
    static constexpr engine::Color Label{1.0f, 0.98f, 0.92f};
    static constexpr engine::Color GoatFace{0.98f, 0.95f, 0.88f};
    static constexpr engine::Color Horn{0.66f, 0.58f, 0.50f};
    static constexpr engine::Color Steel{0.80f, 0.83f, 0.88f};
    static constexpr engine::Color Porthole{0.30f, 0.55f, 0.75f};
    static constexpr engine::Color Mouth{0.40f, 0.16f, 0.22f};

    // Track and station
    static constexpr engine::Color Rail{0.70f, 0.74f, 0.82f};
    static constexpr engine::Color Sleeper{0.66f, 0.48f, 0.34f};
    static constexpr engine::Color Deck{0.95f, 0.78f, 0.55f};
    static constexpr engine::Color DeckGap{0.80f, 0.62f, 0.43f};
    static constexpr engine::Color Marker{1.0f, 0.78f, 0.22f};
    static constexpr engine::Color MarkerArrow{1.0f, 1.0f, 0.96f};
    static constexpr engine::Color SlotPad{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color SlotRim{0.55f, 0.78f, 0.98f};
    static constexpr engine::Color CanopyStripe{1.0f, 0.45f, 0.45f};
    static constexpr engine::Color CanopyWhite{1.0f, 0.99f, 0.96f};

    // Level map
    static constexpr engine::Color MapStone{0.98f, 0.95f, 0.88f};
    // Underside and wall of an open stone, and the post that carries its badge.
    static constexpr engine::Color MapStoneSide{0.84f, 0.76f, 0.66f};
    // Used twice on an open stone: for the upper edge of its wall and for the ring around its
    // badge.
    static constexpr engine::Color MapRim{1.0f, 0.56f, 0.42f};
    static constexpr engine::Color MapBadge{1.0f, 1.0f, 0.98f};
    // One number colour serves open and locked stones, so it has to stay dark against both
    // MapBadge and MapLockedBadge.
    static constexpr engine::Color MapNumber{0.16f, 0.20f, 0.40f};
    static constexpr engine::Color MapLockedStone{0.72f, 0.74f, 0.78f};
    // Taken for both side and rim of a locked stone, which therefore has no coloured ring.
    static constexpr engine::Color MapLockedSide{0.56f, 0.58f, 0.64f};
    static constexpr engine::Color MapLockedBadge{0.84f, 0.86f, 0.90f};
    static constexpr engine::Color MapLock{0.36f, 0.38f, 0.48f};
    // The shackle and the small disc on the lock's front; being lighter than MapLock, both show up
    // against the body.
    static constexpr engine::Color MapLockShackle{0.62f, 0.64f, 0.72f};
    // Slightly see-through at alpha 0.85, and drawn with the soft disc material instead of the
    // painted one.
    static constexpr engine::Color MapGlow{1.0f, 0.92f, 0.45f, 0.85f};
    static constexpr engine::Color MapTrail{0.93f, 0.84f, 0.68f};
    // The ground that LevelMapModels::BuildGround lays; Lawn below is a separate entry with its
    // own value.
    static constexpr engine::Color MapLawn{0.50f, 0.77f, 0.39f};

    // Surroundings
    static constexpr engine::Color Lawn{0.47f, 0.74f, 0.37f};
    static constexpr engine::Color Plaza{0.95f, 0.86f, 0.72f};
    static constexpr engine::Color PlazaEdge{0.84f, 0.72f, 0.58f};
    static constexpr engine::Color CoasterRail{1.0f, 0.42f, 0.45f};
    static constexpr engine::Color CoasterSupport{0.98f, 0.98f, 1.0f};
    static constexpr engine::Color Cloud{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Hill{0.44f, 0.74f, 0.44f};
    static constexpr engine::Color SkyTop{0.42f, 0.72f, 0.98f};
    // LookCameras gives this to the camera as its background and SkyTop as the top colour, so
    // swapping the two would turn the sky upside down.
    static constexpr engine::Color SkyBottom{0.80f, 0.92f, 1.0f};
};
