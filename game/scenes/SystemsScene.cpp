#include "game/scenes/SystemsScene.h"

#include "game/flow/GameManager.h"

engine::GameObject& SystemsScene::Build(const GameContent& content) {
    engine::GameObject& systems = engine::GameObject::Create("Systems");
    GameManager& game = systems.AddComponent<GameManager>();
    game.SetColorsConfig(content.colors);
    return systems;
}
