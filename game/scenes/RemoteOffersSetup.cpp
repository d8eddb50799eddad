/*
 * Adds the forced update, its panel and the cross-promotion to the object it is handed, giving the
 * update its local version code before adding the others.
 */
#include "game/scenes/RemoteOffersSetup.h"

#include "engine/core/GameObject.h"
#include "game/remote/CrossPromotion.h"
#include "game/remote/ForcedUpdate.h"
#include "game/remote/GameVersion.h"
#include "game/ui/UpdatePanel.h"

void RemoteOffersSetup::Install(engine::GameObject& systems) {
    ForcedUpdate& update = systems.AddComponent<ForcedUpdate>();
    // The desktop build stands in for the Android one.
    update.SetLocalVerCode(GameVersion::Android_BuildNumber);
    systems.AddComponent<UpdatePanel>();
    systems.AddComponent<CrossPromotion>();
}
