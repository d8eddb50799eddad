/*
 * Builds the "Systems" object, marks it to survive scene loads, then returns it.
 */
#include "game/scenes/SystemInitializer.h"

#include "game/scenes/SystemsScene.h"

engine::GameObject& SystemInitializer::Execute(const GameContent& content) {
    engine::GameObject& systems = SystemsScene::Build(content);
    engine::GameObject::DontDestroyOnLoad(systems);
    return systems;
}
