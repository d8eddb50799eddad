#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One provider's ad settings: format switches, remote switches, copies of the remote
// interstitial delays, and the ad-unit ids of every format per platform, in waterfall order.
struct AdIdsSo {
    // The running platform; the ids of iPhone are used there and Android's everywhere else.
    static constexpr bool RunningOnIphone = false;

    bool useTestAds = false;
    bool allowAdsDebugs = true;
    bool useAppOpen = true;
    bool useTopBanner = true;
    bool useBottomBanner = true;
    bool useBigBanner = true;
    bool useInterstitial = true;
    bool useVideo = true;
    bool appOpenByRemote = true;
    bool bannerByRemote = true;
    bool interstitialByRemote = true;
    std::int32_t newUserInterDelay = 30;
    std::int32_t inter1Delay = 30;
    std::int32_t inter2Delay = 30;

    std::vector<std::string> appOpenIds_Android, topBannerIds_And, btmBannerIds_And,
        bigBannerIds_Android, interstitialIds_Android, videoIds_Android;
    std::vector<std::string> appOpenIds_Ios, topBannerIds_Ios, btmBannerIds_Ios, bigBannerIds_Ios,
        interstitialIds_Ios, videoIds_Ios;

    const std::vector<std::string>& AppOpenIds() const {
        return RunningOnIphone ? appOpenIds_Ios : appOpenIds_Android;
    }
    const std::vector<std::string>& TopBannerIds() const {
        return RunningOnIphone ? topBannerIds_Ios : topBannerIds_And;
    }
    const std::vector<std::string>& BtmBannerIds() const {
        return RunningOnIphone ? btmBannerIds_Ios : btmBannerIds_And;
    }
    const std::vector<std::string>& BigBannerIds() const {
        return RunningOnIphone ? bigBannerIds_Ios : bigBannerIds_Android;
    }
    const std::vector<std::string>& InterstitialIds() const {
        return RunningOnIphone ? interstitialIds_Ios : interstitialIds_Android;
    }
    const std::vector<std::string>& VideoIds() const {
        return RunningOnIphone ? videoIds_Ios : videoIds_Android;
    }
    void SetTopBannerIds(std::vector<std::string> ids) {
        (RunningOnIphone ? topBannerIds_Ios : topBannerIds_And) = std::move(ids);
    }
};
