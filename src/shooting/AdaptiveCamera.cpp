/*
 * Moves the play camera in two ways that exclude each other. AdaptCam records a start and an end
 * pose in static fields, and Update glides between them until the end is reached and a
 * notification goes out. When the current ball is special and clear, Update instead enters the
 * extra mode, which saves the pose, follows the ball and puts the pose back at the end. A glide
 * still pending during the extra mode waits and continues afterwards.
 */
#include "shooting/AdaptiveCamera.h"

#include <cmath>

#include "foundation/NotificationCenter.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/ShootingPlay.h"

namespace swish {

Ref<AdaptiveCamera> AdaptiveCamera::instance;
float AdaptiveCamera::currentLerpTime = 0;
bool AdaptiveCamera::needResize = false;
float AdaptiveCamera::fromSize = 60, AdaptiveCamera::toSize = 60;
Vector3 AdaptiveCamera::fromPos, AdaptiveCamera::toPos;
Quaternion AdaptiveCamera::fromRotate, AdaptiveCamera::toRotate;
Ref<Camera> AdaptiveCamera::cam;

namespace {
// Returns the statics to their starting values; a static added to the class needs a line here too.
ProcessStateRegistrar resetAdaptiveCamera([] {
    AdaptiveCamera::instance.reset();
    AdaptiveCamera::cam.reset();
    AdaptiveCamera::currentLerpTime = 0;
    AdaptiveCamera::needResize = false;
    AdaptiveCamera::fromSize = AdaptiveCamera::toSize = 60;
    AdaptiveCamera::fromPos = AdaptiveCamera::toPos = Vector3{};
    AdaptiveCamera::fromRotate = AdaptiveCamera::toRotate = Quaternion{};
});

// Normalised linear blend; takes the short way round.
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means b is the
    // far one of the two, and blending towards it would swing the camera the long way.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}
}  // namespace

// Starts a glide from wherever the camera is now, so a call in the middle of another glide bends
// the path without a jump. Without a camera the start pose keeps its earlier values.
void AdaptiveCamera::AdaptCam(float newSize, Vector3 newPos, Quaternion newRotate, float rTime) {
    Camera* c = cam.get();
    // Keeps the field of view between 30 and 80 degrees: a request for 95 glides to 80.
    toSize = Mathf::Clamp(newSize, 30.0f, 80.0f);
    if (c) {
        fromSize = c->fieldOfView;
        fromPos = c->transform().position();
        fromRotate = c->transform().rotation();
    }
    toPos = newPos;
    toRotate = newRotate;
    if (instance) instance->ResizeTime = rTime;
    currentLerpTime = 0;
    needResize = true;
    LogLine() << "AdaptCam newSize " << toSize;
}

void AdaptiveCamera::AdaptCam(Vector3, const std::vector<GameObject*>&, int) {
    if (!instance) Log::Info("AdaptiveCamera.AdaptCam instance null");
}

void AdaptiveCamera::Awake() {
    instance = this;
    cam = gameObject()->GetComponent<Camera>();
    extraMode = false;
    if (cam) InitCameraFov = cam->fieldOfView;
    if (GameObject* s = GameObject::Find("Shooter"))
        if (auto* pc = s->GetComponent<BSKPlayerController>()) shooter = pc;
}

void AdaptiveCamera::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// The first source present decides, even if it has no ball at the moment; dunker and
// reverseShooter are asked just when there is no shooter.
GameObject* AdaptiveCamera::CurrentBall() const {
    if (shooter) return shooter->currentBall.get();
    if (dunker) return dunker();
    if (reverseShooter) return reverseShooter();
    return nullptr;
}

void AdaptiveCamera::Update() {
    GameObject* ball = CurrentBall();
    // The extraMode check matters: entering again while following would save the follow pose as
    // the one to return to.
    if (ball && !extraMode && CamExtraMode != Mode::Off) {
        auto* b = ball->GetComponent<BSKBall>();
        if (b && b->special && b->clear) StartExtraMode();
    }
    if (extraMode) {
        if (CamExtraMode == Mode::FollowBall) {
            // The ball can disappear in flight; ending here gives the camera its saved pose back.
            if (ball) FollowBall(ball);
            else EndExtraMode();
        }
    } else if (needResize) {
        GlideStep();
    }
}

void AdaptiveCamera::StartExtraMode() {
    Camera* c = cam.get();
    if (!c) return;
    extraMode = true;
    // This pose is what EndExtraMode restores, so it is taken before the field of view changes.
    lastPos = c->transform().position();
    lastRot = c->transform().rotation();
    lastFov = c->fieldOfView;
    c->orthographic = false;
    if (CamExtraMode == Mode::FollowBall) c->fieldOfView = 45;
}

void AdaptiveCamera::EndExtraMode() {
    if (Camera* c = cam.get()) {
        c->transform().SetPosition(lastPos);
        c->transform().SetRotation(lastRot);
        c->fieldOfView = lastFov;
    }
    extraMode = false;
}

void AdaptiveCamera::FollowBall(GameObject* ball) {
    Camera* c = cam.get();
    GameObject* t0 = target.get();
    // With no target assigned, the machine of the running play is followed towards.
    if (!t0)
        if (ShootingPlay* play = ShootingPlay::instance.get()) t0 = play->MachineObject();
    auto* b = ball->GetComponent<BSKBall>();
    if (!c || !t0) {
        EndExtraMode();
        return;
    }
    Vector3 p = ball->transform.position();
    Vector3 t = t0->transform.position();
    // Following lasts while the ball is less than 2 below the target and not more than 0.7 short
    // of it in x. For a target at x 0, y 3 that means y above 1 and x above -0.7; a failed ball
    // ends it anywhere.
    if (!(p.y > t.y - 2 && p.x > t.x - 0.7f) || (b && b->failed)) {
        EndExtraMode();
        return;
    }
    // The camera moves just while the ball is over 1 above the target: a ball at y 5 puts it at y
    // 5.5, 2 back in z. Lower down it holds its last position.
    if (p.y > t.y + 1) c->transform().SetPosition({p.x, 1.1f * p.y, p.z - 2});
    Vector3 v;
    if (auto* rb = ball->GetComponent<RigidBody>()) v = rb->velocity();
    Vector3 hv{v.x, 0, v.z};
    Vector3 toTarget{t.x - p.x, 0, t.z - p.z};
    // Height is left out of both directions. The length checks avoid normalising a vector near
    // zero, and 0.8 is the cosine of about 37 degrees, so the camera turns to the target while the
    // ball heads roughly towards it.
    if (hv.magnitude() > 1e-5f && toTarget.magnitude() > 1e-5f &&
        Vector3::Dot(hv.normalized(), toTarget.normalized()) > 0.8f)
        c->transform().LookAt(t);
}

void AdaptiveCamera::GlideStep() {
    Camera* c = cam.get();
    if (!c) return;
    // Capped at ResizeTime because the sine below would fall again past its peak and carry the
    // camera back. Unscaled time keeps the glide independent of the play time scale.
    currentLerpTime = std::min(currentLerpTime + Time::unscaledDeltaTime(), ResizeTime);
    LogLine() << "AdaptCam UpdateCamSize " << currentLerpTime;
    // Fast start, soft landing: halfway through the time the factor is already about 0.71, so a
    // glide from 60 to 40 degrees stands near 45.9. A ResizeTime of 0 gives 1 and lands in a
    // single step.
    float s = ResizeTime > 0 ? std::sin(currentLerpTime / ResizeTime * Mathf::PI / 2) : 1.0f;
    float k = Mathf::Clamp01(s);
    c->fieldOfView = fromSize + k * (toSize - fromSize);
    c->transform().SetPosition(fromPos + (toPos - fromPos) * k);
    c->transform().SetRotation(Nlerp(fromRotate, toRotate, s));
    // The small tolerance lets the glide finish even if rounding leaves the sine just under 1.
    if (s >= 1.0f - 1e-6f) {
        // Cleared before the notification, so a listener that calls AdaptCam in response keeps its
        // new glide.
        needResize = false;
        NotificationCenter::getInstance().Notify(NotificationCenter::CAM_FINISH_MOVE);
    }
}

}  // namespace swish
