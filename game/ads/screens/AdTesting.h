#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Canvas;
class Image;
class Text;
class UIElement;
}  // namespace engine

// The developers' ad test panel, put in only by a development launch option: an "Ads" tab at the
// left edge opens a column of buttons, one per ad operation, a status line per channel of the ad
// manager and the native ad's image and headline. Every button does nothing without an ad
// manager.
class AdTesting : public engine::Behaviour {
public:
    // Over the game's screens, under the ads themselves.
    static constexpr int SortOrder = 15000;

    AdTesting();
    ~AdTesting() override;

    void TopBanTxtUpdate(const std::string& text);
    void BtmBanTxtUpdate(const std::string& text);
    void BigBanTxtUpdate(const std::string& text);
    void InterTxtUpdate(const std::string& text);
    void RewardTxtUpdate(const std::string& text);
    void AppOpenTxtUpdate(const std::string& text);
    void NativeTxtUpdate(const std::string& text);

    void Btn_ShowTop_Banner();
    void Btn_HideTop_Banner();
    void Btn_ShowBottom_Banner();
    void Btn_HideBottom_Banner();
    void Btn_ShowInter();
    void Btn_ShowInterForceFully();
    void Btn_ShowReward();
    void Btn_ShowBigBan();
    void Btn_HideBigBan();
    void Btn_ShowAppOpen();
    void Btn_ShowNativeAd();

    void SetOpen(bool open);
    bool IsOpen() const;
    // Null without an interface to draw in.
    const engine::Text* GetStatusLine(const std::string& channel) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Build();
    engine::Text* StatusLine(engine::UIElement& panel, const std::string& name, float y);
    void SetLine(engine::Text* line, const std::string& text);

    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* panel = nullptr;
    engine::Text* topBanTxt = nullptr;
    engine::Text* btmBanTxt = nullptr;
    engine::Text* bigBanTxt = nullptr;
    engine::Text* interTxt = nullptr;
    engine::Text* rewadedTxt = nullptr;
    engine::Text* appopenTxt = nullptr;
    engine::Text* nativeTxt = nullptr;
    engine::Text* nativeHeadlineTxt = nullptr;
    engine::Image* nativeImg = nullptr;
    engine::ScopedConnection topConnection;
    engine::ScopedConnection bottomConnection;
    engine::ScopedConnection bigConnection;
    engine::ScopedConnection interConnection;
    engine::ScopedConnection rewardConnection;
    engine::ScopedConnection appOpenConnection;
    engine::ScopedConnection nativeConnection;
};
