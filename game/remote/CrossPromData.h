#pragma once

#include <memory>
#include <string>

#include "engine/ui/UITexture.h"

// What the cross-promotion button shows: the promoted game's page and its icon; an empty
// address and no icon when there is nothing to promote.
struct CrossPromData {
    std::string gameUrl;
    std::shared_ptr<engine::UITexture> iconSp;
};
