#include "scenes/GameController.h"

#include <algorithm>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "config/LevelDataCollect.h"
#include "data/BookingEventType.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "data/DataMachineDressUse.h"
#include "level/CollectItem.h"
#include "level/LevelRevivePanel.h"
#include "online/BookingController.h"
#include "scenes/RevivePanelSingle.h"
#include "foundation/Const.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BSKShooter.h"
#include "shooting/BasketMachine.h"
#include "shooting/BasketsSet.h"
#include "shooting/EffectController.h"
#include "shooting/GoalEffect.h"
#include "shooting/MachineBasket.h"
#include "shooting/RingShooter.h"

namespace swish {

Ref<GameController> GameController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { GameController::instance.reset(); });

void Show(const Ref<GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

float GameTimeScale() { return BSKGameConfig::gameTimeScale; }

Cloth* NetClothOf(GameObject* basket) {
    if (!basket) return nullptr;
    if (auto* mb = basket->GetComponent<MachineBasket>(); mb && mb->net)
        if (auto* c = mb->net->GetComponent<Cloth>()) return c;
    GameObject* net = basket->FindInDescendants("net");
    return net ? net->GetComponent<Cloth>() : nullptr;
}
}  // namespace

GameController::GameController() : netColliders(kNetColliderSlots) {
    ad_key = "double_reward";
    instance = this;
}

GameController::~GameController() = default;

BSKPlayerController* GameController::Shooter() const { return shooter.get(); }
RingShooter* GameController::Dunker() const { return dunker.get(); }
RingShooter* GameController::ReverseShooter() const { return reverseShooter.get(); }

BasketMachine* GameController::Machine() const {
    return basketMachine ? basketMachine->GetComponent<BasketMachine>() : nullptr;
}

void GameController::Awake() {
    numClear = 0;
    reviveNum = reviveAd = reviveGem = reviveCant = reviveAdWatch = 0;
    interAd = 0;
    gameState = State::StartUp;
    comboGoals = 0;
    netColliders = NetColliderTable(kNetColliderSlots);
    // Play runs at the game's time scale from the scene's start.
    Time::SetTimeScale(GameTimeScale());
    if (!SpawnedCollects) {
        GameObject* holder = GameObject::Create("SpawnedCollects");
        SpawnedCollects = holder;
    }
}

void GameController::OnEnable() {
    BSKBall::OnGoal.Add(this, &GameController::Goal);
    BSKBall::OnFail.Add(this, &GameController::BallFail);
    _OnAddBall.Add(this, &GameController::AddBall);
}

void GameController::OnDisable() {
    BSKBall::OnGoal.Remove(this, &GameController::Goal);
    BSKBall::OnFail.Remove(this, &GameController::BallFail);
    _OnAddBall.Remove(this, &GameController::AddBall);
}

void GameController::Start() {
    RefreshScore();
    if (levelCode > 0) {
        EventController::levelStart(levelCode);
        _tryId = DataLevelsTry::getInstance().Insert(levelCode);
    }
    if (auto* fx = EffectController::instance.get()) {
        if (!fx->clearGoalEffect.empty() && Templates::Exists(fx->clearGoalEffect)) {
            clearEffect = Templates::Instantiate(fx->clearGoalEffect);
            clearEffect->SetActive(false);
        }
        if (!fx->comboEffect.empty() && Templates::Exists(fx->comboEffect)) {
            comboEffect = Templates::Instantiate(fx->comboEffect);
            comboEffect->SetActive(false);
        }
    }
    GameObject* canvas = GameObject::Find("CanvasNonBlock");
    auto* ui = UIController::instance.get();
    if (ui && canvas && !ui->comboRoot.empty() && Templates::Exists(ui->comboRoot)) {
        GameObject* w = Templates::Instantiate(ui->comboRoot, canvas);
        w->transform.localScale = Vector3::one();
        w->transform.localPosition.x = 0;
        w->SetActive(false);
        comboTextRoot = w;
        if (GameObject* num = w->FindInDescendants("ComboNum")) comboText = num->GetComponent<Text>();
    }
}

// ---- play control ----

void GameController::CountDown() {
    gameStatus = GameStatus::Status_CountDown;
    Show(countDownLayer, true);
}

void GameController::StartPlay() {
    Log::Info("GameController.StartPlay");
    gameStatus = GameStatus::Status_Normal;
    isPlaying = true;
    gameState = State::InGame;
    gameObject()->SendMessage("DoStartGame");
    if (_tryId > 0) DataLevelsTry::getInstance().UpdateBoosters(_tryId, boosters);
}

void GameController::Pause(bool pause) {
    isPlaying = !pause;
    Time::SetTimeScale(pause ? 0.0f : GameTimeScale());
    gameState = pause ? State::Paused : State::InGame;
    Show(opNode, isPlaying);
    auto* ads = AdController::instance.get();
    auto* snd = SoundController::instance.get();
    if (isPlaying) {
        if (ads) ads->HideBanner();
        if (snd) snd->UnPauseMusic();
    } else {
        if (ads) ads->ShowBanner();
        if (snd) snd->PauseMusic();
    }
}

void GameController::togglePause() {
    if (gameState == State::Complete || gameState == State::StartUp) return;
    Show(pausePanel, isPlaying);
    Pause(isPlaying);
    if (auto* snd = SoundController::instance.get()) snd->playButton();
}

void GameController::PauseGame() { Time::SetTimeScale(0); }
void GameController::ResumeGame() { Time::SetTimeScale(GameTimeScale()); }

void GameController::GameOver() {
    Show(reviveLayer, true);
    gameStatus = GameStatus::Status_End;
}

void GameController::Revive() {
    ++reviveNum;
    Show(reviveLayer, false);
    gameStatus = GameStatus::Status_Normal;
}

void GameController::TouchQuit() {
    if (auto* snd = SoundController::instance.get()) snd->playButton();
    SceneManager::Load("GameLevel");
}

// ---- balls ----

Vector3 GameController::SlotPosition(int idx) {
    if (idx <= 2) return {0.6f * static_cast<float>(idx) - 0.6f, 3, 0};
    if (idx <= 4) return {0.6f * static_cast<float>(idx - 3) - 0.3f, 3, 0.6f};
    return {0, 3, 1.2f};
}

GameObject* GameController::CreateBall(int ballId, int idx) {
    std::string templ = BSKGameConfig::GetBallTemplateById(ballId);
    GameObject* ball = BSKShooter::createBall(templ);
    if (!ball) return nullptr;
    ball->SetParent(nullptr);
    ball->transform.SetPosition(SlotPosition(idx));
    ball->layer = Const::LAYER_MASK_BALL;
    ball->transform.SetRotation(GetRandomRotation());
    balls.push_back(ball);
    _OnAddBall.Invoke(0, ball);
    RegisterNetCollider(ball);
    return ball;
}

void GameController::RegisterNetCollider(GameObject* ball) {
    auto* sc = ball->GetComponent<SphereCollider>();
    if (!sc || !netColliders.Register(sc)) return;
    if (auto* m = Machine())
        for (auto& b : m->Baskets())
            if (Cloth* c = NetClothOf(b.get())) netColliders.ApplyTo(c);
}

void GameController::ResetBalls() {
    ClearBalls();
    // The ball dress in use (cosmetics records when present, else the preference).
    int id = BSKGameConfig::ballDressInUse ? BSKGameConfig::ballDressInUse() : BSKGameConfig::GetInUsingBall();
    for (int i = 0; i < 6; ++i) CreateBall(id, i);
}

void GameController::ClearBalls() {
    // Out of the physics world at once: new balls may be laid on the same
    // slots before the destruction at the end of the frame.
    for (auto& b : balls)
        if (b) {
            b->SetActive(false);
            Destroy(b.get());
        }
    balls.clear();
}

Quaternion GameController::GetRandomRotation() { return BSKShooter::GetRandomRot(); }

GameObject* GameController::getCurrentBall() const {
    if (shooter) return shooter->currentBall.get();
    if (dunker) return dunker->currentBall.get();
    if (reverseShooter) return reverseShooter->currentBall.get();
    return nullptr;
}

// ---- machine ----

void GameController::ReplaceMachine(int machineId, int basketsSetId, int boss) {
    LogLine() << "GameController.ReplaceMachine " << machineId;
    if (GameObject* root = sceneObj.get()) {
        for (auto& ch : root->children())
            if (ch->CompareTag("machine")) Destroy(ch.get());
    }
    std::string templ = BSKGameConfig::getMachineById(machineId);
    GameObject* m = templ.empty() ? nullptr : Templates::Instantiate(templ, sceneObj.get());
    basketMachine = m;
    BasketMachine* bm = Machine();
    if (bm) {
        bm->ChooseBasketsSet(basketsSetId);
        if (boss > 0) bm->ChooseBoss(boss);
        auto bs = bm->Baskets();
        GameObject* first = bs.empty() ? nullptr : bs.front().get();
        for (RingShooter* rs : {dunker.get(), reverseShooter.get()}) {
            if (!rs) continue;
            rs->ring = first;
            GameObject* net = first ? first->FindInDescendants("net") : nullptr;
            rs->net = net ? net->GetComponent<Cloth>() : nullptr;
        }
    }
    OnMachineReplace.Invoke();
    // The colour dressing in use; machines without one keep colour 1.
    int colorId = 1;
    colorId = DataMachineDressUse::getInstance().getColor(machineId);
    if (bm) bm->ChangeColor(colorId);
}

void GameController::RefreshScore() {
    if (auto* m = Machine()) m->SetScore(score);
}

void GameController::StartMoveBasket(float speed) {
    if (basketMove) return;
    basketMove = true;
    basketSpeed = speed;
    Show(flashLight, true);
}

void GameController::StopMoveBasket() {
    basketMove = false;
    Show(flashLight, false);
}

void GameController::ResetBasketPos() {
    if (auto* m = Machine()) m->ResetBasketsPos();
}

// ---- goals ----

void GameController::Goal(const BallResultData& result) {
    ++comboGoals;
    ++fieldGoalCount;
    maxCombo = std::max(maxCombo, comboGoals);
    Vector3 ringPos = result.ring ? result.ring->transform.position() : Vector3{};
    if (result.clear) {
        ++numClear;
        if (GameObject* fx = clearEffect.get()) {
            Vector3 up = result.ring ? result.ring->transform.up() : Vector3::up();
            fx->transform.SetPosition(ringPos + up * 0.1f);
            fx->SetActive(true);
            if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Restart();
            if (auto* snd = SoundController::instance.get()) snd->playClearGoal();
        }
    }
    if (comboGoals < 2) return;
    if (goalEffect) goalEffect->PlayCombo(comboGoals);
    if (GameObject* w = comboTextRoot.get()) {
        w->SetActive(true);
        if (comboText) {
            comboText->SetText(std::to_string(comboGoals));
            if (auto* anim = comboText->gameObject()->GetComponent<Animator>()) anim->Play("Base Layer.change", 0);
        }
    }
    if (GameObject* fx = comboEffect.get()) {
        fx->transform.SetPosition(ringPos);
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<ParticleSystem>()) {
            ps->emission.rateOverTime = 4.0f * static_cast<float>(comboGoals);
            ps->Restart();
        }
    }
}

void GameController::BallFail(const BallResultData&) {
    comboGoals = 0;
    if (GameObject* fx = comboEffect.get())
        if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->emission.rateOverTime = 0;
    Show(comboTextRoot, false);
}

// ---- level collectables ----

void GameController::CreateGlobalCollectObjs(const std::vector<LevelDataCollect>& collects) {
    for (auto& o : globalCollectObjs)
        if (o) Destroy(o.get());
    globalCollectObjs.clear();
    float machineX = basketMachine ? basketMachine->transform.position().x : 0.0f;
    size_t n = collects.size();
    for (size_t a = 0; a < n; ++a) {
        const LevelDataCollect& c = collects[a];
        std::string templ = BSKGameConfig::getLevelCollectTemplate(c.templateId);
        if (templ.empty() || !Templates::Exists(templ)) continue;
        GameObject* item = Templates::Instantiate(templ, SpawnedCollects.get());
        item->transform.SetPosition({BSKGameConfig::unitScale * c.pos.x + machineX, c.pos.y, BSKGameConfig::unitScale * c.pos.z});
        if (auto* ci = item->GetComponent<CollectItem>()) {
            ci->collectId = c.templateId;
            ci->score = c.score;
        }
        globalCollectObjs.push_back(item);
        item->SetActive(false);
        StartRoutine(PopIn(item, 2.0f / static_cast<float>(n) * static_cast<float>(a) + 0.5f));
    }
}

Routine GameController::PopIn(Ref<GameObject> item, float delay) {
    co_await WaitSeconds(delay);
    if (item) item->SetActive(true);
}

bool GameController::isCollectsCompleted(bool global) const {
    const auto& list = global ? globalCollectObjs : collectObjs;
    for (auto& o : list) {
        auto* ci = o ? o->GetComponent<CollectItem>() : nullptr;
        if (ci && !ci->isCollected()) return false;
    }
    return true;
}

// ---- revive panels ----

void GameController::ShowRevivePanel(GameObject* panel, GameObject* node, int totalRevive) {
    ShowRevivePanel(panel, std::vector<GameObject*>{node}, totalRevive - reviveNum);
}

void GameController::ShowRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes, int remainRevive) {
    for (auto* n : nodes)
        if (n) n->SetActive(false);
    if (!panel) return;
    panel->SetActive(true);
    if (auto* single = panel->GetComponentInChildren<RevivePanelSingle>(true)) single->SetNumLeft(remainRevive);
    if (auto* lp = panel->GetComponent<LevelRevivePanel>()) lp->Show();
}

void GameController::HideRevivePanel(GameObject* panel, GameObject* node) {
    HideRevivePanel(panel, std::vector<GameObject*>{node});
}

void GameController::HideRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes) {
    for (auto* n : nodes)
        if (n) n->SetActive(false);
    if (panel) panel->SetActive(false);
}

// ---- results and ads ----

int GameController::GetGoalPercent() const {
    if (shootCount <= 0) return 0;
    return fieldGoalCount * 100 / shootCount;
}

void GameController::Complete(int star) {
    Log::Info("GameController.Complete");
    isPlaying = false;
    gameState = State::Complete;
    gameStatus = GameStatus::Status_End;
    DataPlayer::getInstance().AddExp(expAdd, "");
    if (_tryId > 0) {
        std::map<std::string, std::string> stat;
        stat[STAT_BOOSTERS] = DataLevelsTry::boosterToStr(boosters);
        stat[STAT_REVIVE_NUM] = std::to_string(reviveNum);
        stat[STAT_REVIVE_AD] = std::to_string(reviveAd);
        stat[STAT_REVIVE_GEM] = std::to_string(reviveGem);
        stat[STAT_REVIVE_CANT] = std::to_string(reviveCant);
        stat[STAT_SHOOT] = std::to_string(shootCount);
        stat[STAT_GOAL] = std::to_string(fieldGoalCount);
        stat[STAT_REMAIN] = std::to_string(numRemain);
        stat[STAT_INTER_AD] = std::to_string(static_cast<int32_t>(CheckInterstitial()));
        DataLevelsTry::getInstance().UpdateResult(_tryId, star, score, 0, coinReward, stat, "");
        if (auto* up = BookingController::instance.get()) up->TryReportLevel();
        EventController::levelEnd(levelCode);
    }
    if (auto* ads = AdController::instance.get()) {
        ads->TryShowInterstitial(false, 1);
        ads->ShowBanner();
    }
}

InterstitialResult GameController::_TryShowInterstitial(bool onlyCheck, float ratio) {
    auto* ads = AdController::instance.get();
    if (!ads) return InterstitialResult::NO_FACADE;
    InterstitialResult res = ads->TryShowInterstitial(onlyCheck, ratio);
    interAd = static_cast<int32_t>(res);
    if (!onlyCheck) EventController::adInterLevelEnd(levelCode, interAd);
    return res;
}

void GameController::WatchAdDoubleReward() {
    if (doubleRewardPaid_) return;
    EventController::rewardAdTouch(ad_key);
    auto* ads = AdController::instance.get();
    if (!ads || !ads->isRewardedAdLoaded()) {
        EventController::rewardAdCantWatch(ad_key);
        return;
    }
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &GameController::HandleRewardedAdWatchComplete));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &GameController::HandleRewardedAdClosed));
    ads->ShowRewardedAd();
}

void GameController::HandleRewardedAdWatchComplete() {
    Log::Info("GameController.HandleRewardedAdWatchComplete event received");
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(ad_key);
}

void GameController::HandleRewardedAdClosed() {
    Log::Info("GameController.HandleRewardedAdClosed event received");
    StartRoutine(GrantDoubleReward());
}

Routine GameController::GrantDoubleReward() {
    co_await WaitRealtime(0.1f);
    if (isRewardedAdFinished && !doubleRewardPaid_) {
        doubleRewardPaid_ = true;
        DataPlayer::getInstance().AddCoin(coinReward, BookingEventType::DOUBLE_REWARDED, "");
        if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog("Received " + std::to_string(coinReward) + " Coins", 0);
    }
    isRewardedAdFinished = false;
}

}  // namespace swish
