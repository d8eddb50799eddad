/*
 * Registers each shadow in a shared list for as long as it lives, and hands out one mesh that is
 * built on first request and shared by them all.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/InstanceList.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// Created on first use, so it exists before the first shadow's constructor adds itself.
InstanceList<BlobShadow>& Shadows() {
    static InstanceList<BlobShadow> list;
    return list;
}
}  // namespace

BlobShadow::BlobShadow() : shadowMaterial(ShaderKind::SoftDisc, "BlobShadow") {
    shadowMaterial.SetColor(Color(0.08f, 0.1f, 0.2f, 0.32f));
    Shadows().Add(this);
}

BlobShadow::~BlobShadow() {
    Shadows().Remove(this);
}

const std::shared_ptr<const Mesh>& BlobShadow::SharedMesh() {
    static const std::shared_ptr<const Mesh> mesh = MeshBuilder::MakePlane(1.0f, 1.0f);
    return mesh;
}

const std::vector<BlobShadow*>& BlobShadow::All() {
    return Shadows().items();
}

}  // namespace engine
