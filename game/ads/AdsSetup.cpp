/*
 * Wires the ad layer together. One shared profile feeds the direct network, the mediation platform
 * and the consent service, which are stored on the runtime's services and then handed to the ad
 * manager, so both places hold the same instances. The manager reaches the level state and the
 * low-memory panel through callbacks rather than direct links.
 */
#include "game/ads/AdsSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdManager.h"
#include "game/ads/LowMemoryPanel.h"
#include "game/ads/StandInAds.h"
#include "game/ads/screens/AdScreenPresenter.h"
#include "game/analytics/AdAnalyticsWrappers.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUIManager.h"

namespace {
// A level is being played while its gameplay panel is up and neither end panel has opened.
bool LevelInPlay() {
    GameManager* game = GameManager::Existing();
    GameUIManager* ui = game ? game->GetGameUIManager() : nullptr;
    // A missing game manager or interface counts as no level in play.
    return ui && ui->IsGamePanelShown() && !ui->IsWinPanelShown() && !ui->IsLosePanelShown();
}
}  // namespace

void AdsSetup::Install(engine::GameObject& systems, const AdSettings& settings,
                       const engine::StandInAdProfile& profile) {
    StandInAds& ads = engine::Runtime::Current().services().Get<StandInAds>();
    ads.profile = std::make_shared<engine::StandInAdProfile>(profile);
    ads.direct = std::make_shared<engine::StandInDirectNetwork>(ads.profile);
    ads.mediation = std::make_shared<engine::StandInMediationPlatform>(ads.profile);
    ads.consent = std::make_shared<engine::StandInConsentService>(ads.profile);

    systems.AddComponent<AdScreenPresenter>();
    LowMemoryPanel& lowMemory = systems.AddComponent<LowMemoryPanel>();
    AdManager& manager = systems.AddComponent<AdManager>();
    manager.SetProviders(ads.direct, ads.mediation, ads.consent);
    manager.SetSettings(settings);
    manager.SetAnalytics(std::make_shared<AdAnalyticsWrappers>());
    manager.SetLevelPlayCheck(LevelInPlay);
    manager.SetStartsWithoutRemoteSettings(true);
    // The reference is tested on each call, so a warning raised after the panel is gone does
    // nothing.
    engine::Ref<LowMemoryPanel> panel(lowMemory);
    manager.SetLowMemoryPanel([panel] {
        if (panel) {
            panel->Show();
        }
    });
}
