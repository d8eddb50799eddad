#pragma once

#include <memory>

namespace engine {

// A LifeWatch tells whether its owner still lives. Anything that calls back into an object
// (routines, delayed calls, tweens, event connections) keeps a watch and checks it first.
class LifeWatch {
public:
    LifeWatch() = default;
    bool Alive() const { return watching && !flag.expired(); }
    bool Watching() const { return watching; }

private:
    friend class LifeToken;
    explicit LifeWatch(std::weak_ptr<const bool> flag) : flag(std::move(flag)), watching(true) {}
    std::weak_ptr<const bool> flag;
    bool watching = false;
};

// Held by an object; ending it (on destruction, or by End) makes every watch report dead.
class LifeToken {
public:
    LifeToken() : flag(std::make_shared<const bool>(true)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    LifeWatch Watch() const { return LifeWatch(flag); }
    void End() { flag.reset(); }
    bool Ended() const { return !flag; }

private:
    std::shared_ptr<const bool> flag;
};

}  // namespace engine
