#pragma once

namespace engine {
class GameObject;
}

// Puts the forced update with its panel and the cross-promotion on the persistent objects;
// both wait for the remote values.
class RemoteOffersSetup {
public:
    static void Install(engine::GameObject& systems);
};
