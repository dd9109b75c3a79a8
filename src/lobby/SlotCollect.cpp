// A slot of the collection popup: its card or set gift, lock, new mark and get button.
#include "lobby/SlotCollect.h"

#include "core/DataMaster.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace {

constexpr platform::Color unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color lockedColor{0.157f, 0.157f, 0.157f, 1.0f};
constexpr platform::Color goldTextColor{0.863f, 0.698f, 0.196f, 1.0f};

void StopSlotTween(platform::Tween* tween) {
    if (tween == nullptr) return;
    tween->SetEnabled(false);
    tween->ResetToBeginning();
}

}  // namespace

// Puts the slot in its locked state, with no new mark, get button or reward mark. Without a player
// manager the reward text stays as it is and the mark takes the English picture.
void SlotCollect::Init() {
    StopSlotTween(tweenScaleSlot);
    SetNewMark(false);
    SetCollectLock(0);
    SetGetButton(2);
    if (textCollect != nullptr) textCollect->GetNode().SetActive(IsSetSlot());
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (textReward != nullptr && player != nullptr) {
        if (const TextMaster* texts = TextMaster::GetInstance()) {
            textReward->text = texts->GetText(TextMaster::TextCode::Reward, player->LangType());
        }
    }
    const ResourceManager* r = ResourceManager::GetInstance();
    if (imageRewardMark != nullptr && r != nullptr) {
        const auto lang = player != nullptr ? player->LangType() : DataMaster::LanguageType::English;
        if (lang == DataMaster::LanguageType::Japanese) {
            imageRewardMark->sprite = r->collectRewardMarkJp;
        } else if (lang == DataMaster::LanguageType::Korean) {
            imageRewardMark->sprite = r->collectRewardMarkKr;
        } else {
            imageRewardMark->sprite = r->collectRewardMarkEn;
        }
    }
}

void SlotCollect::SetNewMark(bool isOn) {
    if (objNewMark != nullptr) objNewMark->SetActive(isOn);
}

// For a card, 0 is locked and anything above it unlocked. For a set gift, 0 is not ready, 1 is
// ready to take and 2 is taken; isUnlocked holds only at 1, so a taken gift turns clicks away
// again.
void SlotCollect::SetCollectLock(int index) {
    if (IsSetSlot()) {
        isUnlocked = index == 1;
        if (imageCollect != nullptr) {
            imageCollect->color = unlockedColor;
            if (const ResourceManager* r = ResourceManager::GetInstance()) {
                imageCollect->sprite = index == 0 ? r->giftOffSprite : index == 1 ? r->giftOnSprite : r->giftEndSprite;
            }
        }
    } else {
        isUnlocked = index > 0;
        if (imageCollect != nullptr) imageCollect->color = isUnlocked ? unlockedColor : lockedColor;
    }
    if (textCollect != nullptr) textCollect->color = goldTextColor;
}

// 0 shows the button off, 1 shows it on with the slot's tween and the reward mark, and other
// numbers such as 2 hide it. A running tween is not stopped here, so OnClickedCollectButton stops
// it before passing 2.
void SlotCollect::SetGetButton(int index) {
    const bool shown = index == 0 || index == 1;
    if (imageGetButton != nullptr) {
        imageGetButton->GetNode().SetActive(shown);
        if (const ResourceManager* r = ResourceManager::GetInstance(); r != nullptr && shown) {
            imageGetButton->sprite = index == 1 ? r->collectGetButtonOnSprite : r->collectGetButtonOffSprite;
            if (index == 1) imageGetButton->SetNativeSize();
        }
    }
    if (index == 1 && tweenScaleSlot != nullptr) {
        tweenScaleSlot->ResetToBeginning();
        tweenScaleSlot->PlayForward();
    }
    if (imageRewardMark != nullptr) imageRewardMark->GetNode().SetActive(index == 1);
}

// A card slot hands on its click even while locked, whereas a set slot answers only while its gift
// can be taken.
void SlotCollect::OnClickedCollectButton() {
    PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (player == nullptr) return;
    if (!IsSetSlot()) {
        player->ChangeCollectInfo(collectNum);
        return;
    }
    if (!isUnlocked) return;
    StopSlotTween(tweenScaleSlot);
    SetNewMark(false);
    player->ChangeCollectSetInfo(collectNum);
    // State 2 shows the gift as taken and clears isUnlocked, so a second click ends at the check
    // above and the set is not handed to the player manager again.
    SetCollectLock(2);
    SetNewMark(true);
    SetGetButton(2);
}
