#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;
class Material;
class BasketsSet;

// Root of a basket machine template: scoreboard, baskets sets, bosses, side
// blocks and the camera anchor.
class BasketMachine : public Component {
public:
    Ref<Text> bestText, scoreText, limitTitle, timeText;
    std::vector<Ref<GameObject>> bosses;
    std::vector<Ref<GameObject>> basketsSets;
    Ref<GameObject> leftBlock, rightBlock;
    Ref<GameObject> cameraTrans;

    // The active set's baskets (empty when the machine has no set).
    std::vector<Ref<GameObject>> Baskets() const;
    GameObject* BasketsSet() const { return currentBasketsSet.get(); }
    class BasketsSet* CurrentSet() const;

    void ChooseBasketsSet(int32_t id);
    void ChooseBoss(int32_t id);
    void StartMoveBaskets();
    void StopMoveBaskets();
    void ResetBasketsPos();
    void SetScore(int n);
    void SetCdTime(int sec);
    void ChangeColor(int32_t colorId);
    Material* ownColorMaterial() const { return colorMat.get(); }

    // "{0:D3}": at least three digits with leading zeros.
    static std::string D3(int n);

    void Awake() override;

private:
    void SelectSet(GameObject* set);
    Routine EnableNetsLater();
    Routine ApplyColorLater(int32_t colorId);

    Ref<GameObject> currentBasketsSet;
    std::shared_ptr<Material> colorMat;
};

}  // namespace swish
