/*
 * Builds a getter and a setter around a transform pointer for each request, passes them to the
 * matching Tween factory and returns the handle once the tween is tied to the transform's object.
 * The lambdas hold that pointer raw, so the tie is what stops them from being called after the
 * object is destroyed. Tween::To takes the owner itself and its result goes through Targeted
 * alone; By, ToGoal and the punches and shakes take none, so theirs goes through Linked, which
 * adds it. MoveAxis and RotateEuler serve both spaces, with a flag that picks world or local.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// Every tween of a transform belongs to its object.
LifeWatch Owner(const Transform& transform) {
    return transform.gameObject().Watch();
}

// Many tweens of many objects: the frame fetches each transform ahead of writing it.
TweenHandle Targeted(TweenHandle handle, const Transform& transform) {
    // With no manager there is nothing to tell, and the handle goes back as it came.
    if (TweenManager* manager = TweenManager::CurrentIfMade()) {
        // The address and size describe the memory to fetch. Ownership is set apart from this, by
        // To's owner argument or by SetLink.
        manager->SetTarget(handle.id(), &transform, sizeof(Transform));
    }
    return handle;
}

// For factories without an owner parameter. Using Targeted alone on their result would leave the
// tween unowned, with its lambdas still pointing at the transform after the object has gone.
TweenHandle Linked(TweenHandle handle, const Transform& transform) {
    return Targeted(handle.SetLink(Owner(transform)), transform);
}

// The pairs from here on capture the pointer by value, so they outlive the call that made them. A
// getter and its setter must use the same space, or the tween would start from a value measured in
// another one.
Tween::Getter<Vector3> WorldPosition(Transform* t) {
    return [t] { return t->position(); };
}
Tween::Setter<Vector3> SetWorldPosition(Transform* t) {
    return [t](const Vector3& p) { t->SetPosition(p); };
}
Tween::Getter<Vector3> LocalPosition(Transform* t) {
    return [t] { return t->localPosition(); };
}
Tween::Setter<Vector3> SetLocalPosition(Transform* t) {
    return [t](const Vector3& p) { t->SetLocalPosition(p); };
}
Tween::Getter<Vector3> LocalScale(Transform* t) {
    return [t] { return t->localScale(); };
}
Tween::Setter<Vector3> SetLocalScale(Transform* t) {
    return [t](const Vector3& s) { t->SetLocalScale(s); };
}
Tween::Getter<Quaternion> WorldRotation(Transform* t) {
    return [t] { return t->rotation(); };
}
Tween::Setter<Quaternion> SetWorldRotation(Transform* t) {
    return [t](const Quaternion& q) { t->SetRotation(q); };
}
Tween::Getter<Quaternion> LocalRotation(Transform* t) {
    return [t] { return t->localRotation(); };
}
Tween::Setter<Quaternion> SetLocalRotation(Transform* t) {
    return [t](const Quaternion& q) { t->SetLocalRotation(q); };
}

// One axis of a position, leaving the other two as they are meanwhile.
TweenHandle MoveAxis(Transform& transform, int axis, float to, float duration, bool world) {
    Transform* t = &transform;
    // Shared by the getter and the setter below, so both read the same space. It is captured by
    // value because it is a local that ends with this call.
    auto get = [t, world] { return world ? t->position() : t->localPosition(); };
    return Targeted(Tween::To<float>(
                        Owner(transform), [get, axis] { return get()[axis]; },
                        [t, get, axis, world](const float& v) {
                            // Reads the whole position again on every write instead of keeping a
                            // copy from the start. If x is tweened to 5 while other code moves y
                            // from 2 to 7, the next write keeps y at 7, so MoveX and MoveY can run
                            // together on one transform.
                            Vector3 p = get();
                            p[axis] = v;
                            if (world) {
                                t->SetPosition(p);
                            } else {
                                t->SetLocalPosition(p);
                            }
                        },
                        to, duration),
                    transform);
}

// The two modes tween different types: Fast blends one quaternion into another, Full blends three
// separate angles as a Vector3. That decides whether whole turns survive.
TweenHandle RotateEuler(Transform& transform, const Vector3& euler, float duration, RotateMode mode,
                        bool world) {
    Transform* t = &transform;
    if (mode == RotateMode::Fast) {
        // A quaternion holds an orientation and no count of turns, so (0, 720, 0) becomes the same
        // target as (0, 0, 0), and an object already facing that way does not spin.
        Quaternion to = Quaternions::Euler(euler);
        return Targeted(
            world
                ? Tween::To(Owner(transform), WorldRotation(t), SetWorldRotation(t), to, duration)
                : Tween::To(Owner(transform), LocalRotation(t), SetLocalRotation(t), to, duration),
            transform);
    }
    // Angle by angle: the start angles are read once, so the turn is not folded back to 360.
    return Targeted(Tween::To<Vector3>(
                        Owner(transform),
                        [t, world] { return world ? t->eulerAngles() : t->localEulerAngles(); },
                        [t, world](const Vector3& angles) {
                            // Receives angles past 360 on a long turn: from 0 to 720 the halfway
                            // value is 360 and the second turn follows. The angles written here
                            // are blended from the start angles, not from what the transform
                            // reports back.
                            if (world) {
                                t->SetEulerAngles(angles);
                            } else {
                                t->SetLocalEulerAngles(angles);
                            }
                        },
                        euler, duration),
                    transform);
}

}  // namespace

TweenHandle TransformTween::Move(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(
        Tween::To(Owner(transform), WorldPosition(t), SetWorldPosition(t), to, duration),
        transform);
}

TweenHandle TransformTween::LocalMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(
        Tween::To(Owner(transform), LocalPosition(t), SetLocalPosition(t), to, duration),
        transform);
}

// The axis index picks x, y or z as 0, 1 or 2. In world space, under a turned parent, moving along
// one axis can change several local coordinates.
TweenHandle TransformTween::MoveX(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 0, to, duration, true);
}
TweenHandle TransformTween::MoveY(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 1, to, duration, true);
}
TweenHandle TransformTween::MoveZ(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 2, to, duration, true);
}
// Here the axis is the parent's, so the path turns along with the parent.
TweenHandle TransformTween::LocalMoveX(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 0, to, duration, false);
}
TweenHandle TransformTween::LocalMoveY(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 1, to, duration, false);
}
TweenHandle TransformTween::LocalMoveZ(Transform& transform, float to, float duration) {
    return MoveAxis(transform, 2, to, duration, false);
}

TweenHandle TransformTween::Scale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return Targeted(Tween::To(Owner(transform), LocalScale(t), SetLocalScale(t), to, duration),
                    transform);
}

// Vector3(to) fills all three axes, so 2 means (2, 2, 2) and an uneven scale ends even.
TweenHandle TransformTween::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3(to), duration);
}

// The change is an amount, not a factor: (1, 0, 0) on a scale of (1, 1, 1) leads to (2, 1, 1). By
// takes no owner, hence Linked.
TweenHandle TransformTween::ScaleBy(Transform& transform, const Vector3& change, float duration) {
    Transform* t = &transform;
    return Linked(Tween::By(LocalScale(t), SetLocalScale(t), change, duration), transform);
}

TweenHandle TransformTween::Rotate(Transform& transform, const Vector3& euler, float duration,
                                   RotateMode mode) {
    return RotateEuler(transform, euler, duration, mode, true);
}

TweenHandle TransformTween::LocalRotate(Transform& transform, const Vector3& euler, float duration,
                                        RotateMode mode) {
    return RotateEuler(transform, euler, duration, mode, false);
}

// The value type is deduced from the end value alone, since Tween's getter and setter parameters
// take no part in deduction. A Quaternion end therefore selects the rotation tween.
TweenHandle TransformTween::Rotate(Transform& transform, const Quaternion& to, float duration) {
    Transform* t = &transform;
    return Targeted(
        Tween::To(Owner(transform), WorldRotation(t), SetWorldRotation(t), to, duration),
        transform);
}

TweenHandle TransformTween::LocalRotate(Transform& transform, const Quaternion& to,
                                        float duration) {
    Transform* t = &transform;
    return Targeted(
        Tween::To(Owner(transform), LocalRotation(t), SetLocalRotation(t), to, duration),
        transform);
}

TweenHandle TransformTween::LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                                   bool yawOnly) {
    Transform* t = &transform;
    // Runs when the tween starts, after any delay, so it uses the position the object has by then.
    // The point itself is copied now and is not followed if its source moves.
    auto facing = [t, worldPoint, yawOnly] {
        Vector3 direction = worldPoint - t->position();
        // Dropping the height can leave nothing: from (2, 0, 3) to (2, 5, 3) the direction (0, 5,
        // 0) becomes zero, and the check below then keeps the current rotation.
        if (yawOnly) {
            direction.y = 0.0f;
        }
        // Nothing to face (the point is here): keep the rotation.
        if (glm::length(direction) < 1e-6f) {
            return t->rotation();
        }
        return Quaternions::LookRotation(direction);
    };
    // The type must be spelled out because ToGoal has no plain end value to deduce it from.
    return Linked(
        Tween::ToGoal<Quaternion>(WorldRotation(t), SetWorldRotation(t), facing, duration),
        transform);
}

// Each write is the captured rest position plus an offset, not a change to the current one, so
// another tween moving the same local position at the same time is overwritten.
TweenHandle TransformTween::PunchPosition(Transform& transform, float duration,
                                          const PunchSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::Punch(LocalPosition(t), SetLocalPosition(t), duration, settings),
                  transform);
}

// The punch vector is read as Euler degrees and applied after the rest rotation, so it turns about
// the object's own axes.
TweenHandle TransformTween::PunchRotation(Transform& transform, float duration,
                                          const PunchSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::PunchRotation(LocalRotation(t), SetLocalRotation(t), duration, settings),
                  transform);
}

TweenHandle TransformTween::PunchScale(Transform& transform, float duration,
                                       const PunchSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::Punch(LocalScale(t), SetLocalScale(t), duration, settings), transform);
}

// The swings are in the parent's units, so a scaled parent enlarges or shrinks the shake seen in
// the world.
TweenHandle TransformTween::ShakePosition(Transform& transform, float duration,
                                          const ShakeSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::Shake(LocalPosition(t), SetLocalPosition(t), duration, settings),
                  transform);
}

TweenHandle TransformTween::ShakeRotation(Transform& transform, float duration,
                                          const ShakeSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::ShakeRotation(LocalRotation(t), SetLocalRotation(t), duration, settings),
                  transform);
}

// Strength is added per axis as in PunchScale, so one larger than the scale can carry it through
// zero.
TweenHandle TransformTween::ShakeScale(Transform& transform, float duration,
                                       const ShakeSettings& settings) {
    Transform* t = &transform;
    return Linked(Tween::Shake(LocalScale(t), SetLocalScale(t), duration, settings), transform);
}

}  // namespace engine
