/*
 * Creates the "Systems" object, adds the long-lived managers to it and wires up the audio. Of the
 * content, only the colour table and the ad data are used here. Keeping the object through scene
 * loads is left to the caller.
 */
#include "game/scenes/SystemsScene.h"

#include "game/ads/AdsSetup.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSourceComponent.h"
#include "game/audio/SfxClipLoader.h"
#include "game/flow/GameManager.h"
#include "game/haptics/HapticsManager.h"
#include "game/meta/InternetCheck.h"
#include "game/meta/WorldTimeAPI.h"
#include "game/ui/ToastOverlay.h"

engine::GameObject& SystemsScene::Build(const GameContent& content) {
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    GameManager& game = systems.AddComponent<GameManager>();
    game.SetColorsConfig(content.colors);

    AudioManager& audio = systems.AddComponent<AudioManager>();
    // Music plays from a child object of its own, so looping is set on that source alone; the
    // audio manager is given its address.
    engine::GameObject& music = engine::GameObject::Create("Bgm Source", &systems.transform());
    AudioSourceComponent& bgm = music.AddComponent<AudioSourceComponent>();
    bgm.source().SetLoop(true);
    audio.SetBgmSource(&bgm);
    audio.SetClips(SfxClipLoader::Load(SfxClipLoader::DefaultFolder()));

    systems.AddComponent<HapticsManager>();
    systems.AddComponent<ToastOverlay>();
    // Made at start, so the chest clock's base is the moment the game started.
    systems.AddComponent<WorldTimeAPI>();
    systems.AddComponent<InternetCheck>();
    AdsSetup::Install(systems, content.ads, content.adsProfile);
    return systems;
}
