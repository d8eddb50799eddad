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
    // Where the shared flag lives while the owner does, null otherwise: an address to fetch
    // ahead of many checks, never to read through.
    const void* Location() const { return flag.lock().get(); }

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
