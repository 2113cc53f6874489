#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace swish {

// The layout rectangle of a UI object, Unity style. The object's Transform
// carries the result: its localPosition is the pivot's place in the parent's
// units (parent pivot at the origin), its localScale and z rotation apply,
// and under a root Canvas world positions are screen pixels (origin
// bottom-left). Writing transform.localPosition directly (or tweening it)
// is picked up as a new anchoredPosition.
class RectTransform : public Component {
public:
    // A new object with a RectTransform under parent (nullptr: scene root).
    static RectTransform* Create(const std::string& name, GameObject* parent);
    // Its RectTransform, added when missing.
    static RectTransform* Of(GameObject* go);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Anchors, pivot, size and position in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);
    // Fills the parent with insets (offsetMin from bottom-left, offsetMax to
    // top-right, in parent units).
    void Stretch(Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});

    // The rectangle in its own units, pivot at the origin (Unity's rect).
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space (screen pixels under a root canvas):
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the corners, in screen pixels.
    Rect screenRect() const;
    Vector2 screenCenter() const;
    // Rotation about the view axis in degrees, through the parent chain.
    float screenRotation() const;
    // Whether a screen point (pixels) is inside, rotation and scale included.
    // sync = false skips the layout update (after SyncTree() on a parent).
    bool ContainsScreenPoint(Vector2 screenPoint, bool sync = true) const;
    // Screen pixels to its own units (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint, bool sync = true) const;

    // Brings the Transform up to date with the layout, parents first.
    void Sync() const;
    // Sync() and then every active RectTransform below, in one pass. An
    // inactive subtree waits until it is active again (or asked directly).
    void SyncTree() const;
    // Layout passes that did work on this object (tests).
    int layoutCount() const { return layouts_; }

    // The Canvas drives its own size (the screen in canvas units).
    void SetDrivenSize(bool driven, Vector2 size = {0, 0});

private:
    Vector2 ParentSize() const;
    void SyncSelf() const;
    static void SyncDown(const GameObject* go);   // go's parents, then go
    static void SyncBelow(const GameObject* go);  // the active objects under go
    Rect CachedRect() const;  // rect() as of the last sync

    mutable Vector2 cachedSize_{0, 0};

    // What the last layout was made from. The fields above are public, so a
    // change is seen by comparing: when nothing differs (and the Transform
    // was not moved since), the layout is current and is left alone.
    struct Inputs {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        const RectTransform* parent = nullptr;
        Vector2 parentSize, parentPivot;
        bool operator==(const Inputs&) const = default;
    };
    mutable Inputs laid_;
    mutable bool laidValid_ = false;
    mutable int layouts_ = 0;

    mutable Vector2 anchored_{0, 0};
    mutable Vector2 written_{0, 0};   // localPosition.xy we last wrote
    mutable bool hasWritten_ = false;
    bool driven_ = false;
    Vector2 drivenSize_{0, 0};
};

}  // namespace swish
