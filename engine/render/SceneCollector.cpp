/*
 * Builds the draw list for one frame by walking the static instance lists of the render
 * components. Collect empties the list, sizes the cameras and stops if there is no main camera;
 * otherwise lights, meshes, shadows and texts are appended in that order. Meshes and materials are
 * handed over as raw pointers and strings as views, so the list must be used while the components
 * are alive and unchanged.
 */
#include "engine/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"

namespace engine {

namespace {
bool Shown(const Behaviour& behaviour) {
    return !behaviour.IsDestroyed() && behaviour.isActiveAndEnabled();
}

void CollectRenderers(RenderList& out) {
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!Shown(*renderer) || !renderer->mesh()) {
            continue;
        }
        const Mesh* mesh = renderer->mesh().get();
        const glm::mat4& world = renderer->transform().localToWorldMatrix();
        for (std::size_t slot = 0; slot < mesh->subMeshes().size(); ++slot) {
            // A slot without a material is skipped but keeps its number: with three submeshes and
            // no material in slot 1, the items are for slots 0 and 2.
            if (const Material* material = renderer->drawnMaterial(slot)) {
                out.items.push_back({mesh, slot, material, world});
            }
        }
    }
}

void CollectShadows(RenderList& out) {
    const Mesh* mesh = BlobShadow::SharedMesh().get();
    for (const BlobShadow* shadow : BlobShadow::All()) {
        if (!Shown(*shadow) || shadow->size() <= 0.0f) {
            continue;
        }
        // glm::scale multiplies on the right, so the stretch acts along the object's own x and z
        // before its rotation and position apply.
        const glm::mat4 world = glm::scale(shadow->transform().localToWorldMatrix(),
                                           Vector3(shadow->size(), 1.0f, shadow->size()));
        out.items.push_back({mesh, 0, &shadow->material(), world});
    }
}

void CollectTexts(RenderList& out) {
    for (const TextMesh3D* text : TextMesh3D::All()) {
        if (!Shown(*text) || text->text().empty() || text->lineHeight() <= 0.0f) {
            continue;
        }
        TextItem item;
        item.id = text->id();
        item.version = text->version();
        // This is a view into the component's string, so SetText or destroying the component
        // before drawing would leave it dangling.
        item.text = text->text();
        item.color = text->material().GetColor(Material::ColorId);
        item.diffuse = text->material().GetFloat(Material::DiffuseId);
        item.lineHeight = text->lineHeight();
        item.world = text->transform().localToWorldMatrix();
        out.texts.push_back(item);
    }
}

void CollectLights(RenderList& out) {
    for (const Light* light : Light::All()) {
        // Testing before each append keeps the count within MaxLights. Hidden or dark lights take
        // no place, and lights later in the list are dropped.
        if (out.lights.size() == Light::MaxLights) {
            return;
        }
        if (Shown(*light) && light->intensity() > 0.0f) {
            out.lights.push_back(light->Data());
        }
    }
}
}  // namespace

void SceneCollector::UpdateCameras(const WindowSize& screen) {
    for (Camera* camera : Camera::All()) {
        camera->SetPixelSize(screen.width, screen.height);
    }
}

void SceneCollector::Collect(const WindowSize& screen, RenderList& out) {
    out.Clear();
    UpdateCameras(screen);
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    out.hasCamera = true;
    out.camera = camera->View();
    CollectLights(out);
    CollectRenderers(out);
    CollectShadows(out);
    CollectTexts(out);
}

}  // namespace engine
