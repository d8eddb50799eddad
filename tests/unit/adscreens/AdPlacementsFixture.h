#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdScreen.h"
#include "engine/sdk/StandInAdProfile.h"
#include "engine/sdk/StandInConsentService.h"
#include "engine/sdk/StandInDirectNetwork.h"
#include "engine/sdk/StandInMediationPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvent.h"
#include "game/ads/AdManager.h"
#include "game/ads/screens/AdScreenPresenter.h"
#include "game/ads/screens/FullScreenAdView.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/flow/FlowFixture.h"

// The game object, the ad manager on stand-in providers and the ad screens on the persistent
// object, as the game has them, and the interface of a level scene after its opening fade. The
// player is past the first-time window; one rewarded and one interstitial unit per provider.
class AdPlacementsFixture : public FlowFixture {
protected:
    static constexpr int FadeFrames = 84;

    void SetUp() override {
        FlowFixture::SetUp();
        profile = std::make_shared<engine::StandInAdProfile>();
        profile->closeAfterSeconds = 1.0f;
        profile->watchSeconds = 2.0f;
        profile->consentRequired = false;
        engine::Prefs::Current().SetInt("FirstTimePlay", 0);
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        game = &MakeGame();
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        presenter = &game->gameObject().AddComponent<AdScreenPresenter>();
    }

    void TearDown() override {
        FlowFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    // The ad manager started; unless told not to wait, it has had time to load what fills.
    void StartAds(bool waitForLoads = true) {
        ads = &game->gameObject().AddComponent<AdManager>();
        ads->SetProviders(std::make_shared<engine::StandInDirectNetwork>(profile),
                          std::make_shared<engine::StandInMediationPlatform>(profile),
                          std::make_shared<engine::StandInConsentService>(profile));
        AdSettings settings;
        for (AdIdsSo* ids : {&settings.idsSoAdmob, &settings.idsSoMax}) {
            ids->videoIds_Android = {"rewarded"};
            ids->interstitialIds_Android = {"interstitial"};
            ids->useAppOpen = false;
            ids->useTopBanner = false;
            ids->useBottomBanner = false;
            ids->useBigBanner = false;
        }
        ads->SetSettings(settings);
        Frames(1);
        ads->SetSdkData();
        if (waitForLoads) {
            Frames(60 * 7);
        }
    }

    void StartLevelScreens() {
        ui = &Make<GameUIManager>("GameUIManager");
        Frames(FadeFrames + 2);
    }

    // A press where the player sees the element; false when nothing shown is there.
    bool Tap(engine::UIElement* element) {
        if (element == nullptr || !element->activeInHierarchy()) {
            return false;
        }
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
        return true;
    }

    static bool Pressable(engine::UIElement* button) {
        return button != nullptr && button->activeInHierarchy() && button->button() &&
               button->button()->IsInteractable();
    }

    FullScreenAdView& AdView() { return *presenter->GetFullScreenView(); }
    bool AdShown() { return AdView().IsShowing(); }

    std::shared_ptr<engine::StandInAdProfile> profile;
    GameManager* game = nullptr;
    AdManager* ads = nullptr;
    engine::Ref<AdScreenPresenter> presenter;
    engine::Ref<GameUIManager> ui;
};
