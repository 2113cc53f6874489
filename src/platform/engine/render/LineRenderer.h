#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Renderer.h"

namespace swish {

// A strip through points with colour and width blended from start to end and
// rounded caps. With a lifetime it fades out over its last fadeTime seconds
// and destroys its object when the lifetime is over.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    int numCapVertices = 0;
    int numCornerVertices = 0;
    float lifetime = 0;          // seconds of game time, 0 = for ever
    float fadeTime = 0;          // seconds before the end of life
    bool unscaledTime = false;

    void SetPositions(const std::vector<Vector3>& pts) { positions = pts; }
    int positionCount() const { return static_cast<int>(positions.size()); }
    float age() const { return age_; }
    // 1, falling to 0 over the fade.
    float fadeFactor() const;
    // Colour and width at t in [0, 1] along the line, fade included.
    Color ColorAt(float t) const;
    float WidthAt(float t) const;
    // Points in world space.
    std::vector<Vector3> WorldPositions() const;

    void Awake() override;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace swish
