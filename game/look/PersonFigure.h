#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/board/PersonParts.h"
#include "game/look/PersonAnimation.h"
#include "game/look/PersonRig.h"

// What PersonModel built under a figure: the parts its Person takes over, the joints and the
// animation that moves them, and the model object that holds the animator.
struct PersonFigure {
    PersonParts parts;
    PersonRig rig;
    engine::Ref<engine::GameObject> model;
    engine::Ref<PersonAnimation> animation;
    // The colour-blind prints on the shirt ("Print" under "Body") and on the head or its hat
    // ("Print" under "Head"), hidden, no mesh yet; none on a seated rider, whose car carries
    // the marker.
    engine::Ref<engine::MeshRenderer> shirtPrint;
    engine::Ref<engine::MeshRenderer> headPrint;
};
