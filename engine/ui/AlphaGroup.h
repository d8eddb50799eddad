#pragma once

#include <algorithm>

namespace engine {

// Settings shared by a whole subtree: the alpha multiplies down the tree, and the subtree can
// be made deaf to taps (blocksRaycasts) or its buttons inert (interactable). A group that
// ignores parent groups starts the products afresh.
class AlphaGroup {
public:
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value) { groupAlpha = std::clamp(value, 0.0f, 1.0f); }
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value) { canInteract = value; }
    bool blocksRaycasts() const { return blocking; }
    void SetBlocksRaycasts(bool value) { blocking = value; }
    bool ignoreParentGroups() const { return ignoreParents; }
    void SetIgnoreParentGroups(bool value) { ignoreParents = value; }

private:
    float groupAlpha = 1.0f;
    bool canInteract = true;
    bool blocking = true;
    bool ignoreParents = false;
};

}  // namespace engine
