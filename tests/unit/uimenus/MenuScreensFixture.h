#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIElement.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/flow/FlowFixture.h"

// A returning player's main menu, on the manual clock at 60 frames a second, after the scene's
// opening fade.
class MenuScreensFixture : public FlowFixture {
protected:
    static constexpr int FadeFrames = 84;

    void SetUp() override {
        FlowFixture::SetUp();
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        engine::Prefs::Current().SetInt("LevelIndex", 2);
        game = &MakeGame();
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        ui = &Make<GameUIManager>("GameUIManager");
        Frames(FadeFrames + 2);
    }

    // A finger on the element's centre, pressed and lifted in one frame.
    void Tap(const char* path) {
        engine::UIElement* element = interface->FindElement(path);
        ASSERT_NE(element, nullptr) << path;
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
    }

    GameManager* game = nullptr;
    engine::Ref<GameUIManager> ui;
};
