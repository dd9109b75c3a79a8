// The language pass: every label of the scene that shows a text of the table, or one of the fixed
// texts that differ by language family, is relabelled in the current language, and every picture
// drawn in language versions takes the version of the player's family. A label is recognised by
// the text it shows in the language it was last labelled in, so labels that any part of the game
// lays out are relabelled without being listed here; the language list keeps each language's own
// name.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/LanguageTags.h"
#include "core/PlayerInfoManager.h"
#include "core/ResourceManager.h"
#include "lobby/MenuManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {

using Lang = DataMaster::LanguageType;
using Code = TextMaster::TextCode;

enum class Family { Japanese, Korean, Other };

Family FamilyOf(Lang lang) {
    if (lang == Lang::Japanese) return Family::Japanese;
    if (lang == Lang::Korean) return Family::Korean;
    return Family::Other;
}

// A text shown in three versions, by family.
struct FamilyText {
    std::string_view japanese;
    std::string_view korean;
    std::string_view other;

    std::string_view For(Family family) const {
        switch (family) {
            case Family::Japanese: return japanese;
            case Family::Korean: return korean;
            case Family::Other: return other;
        }
        return other;
    }
    bool Holds(std::string_view text) const { return text == japanese || text == korean || text == other; }
};

// The daily mission's labels and the fixed labels of the pause, continue, fail, shop and quit.
constexpr FamilyText fixedTexts[] = {
    {"デイリー\nミッション", "일일미션", "Daily\nChallenge"},
    {"2ステージクリア後,オープン", "2 스테이지 후 오픈", "Unlock at stage 2"},
    {"10ステージをクリアして、リワードをゲットしよう！", "스테이지를 클리어해서 보상을 받으세요!", "Win 10 stages to get your reward!"},
    {"この爆弾を使って報酬を手に入れましょう！", "해당 폭탄을 쓰고 보상을 받으세요!", "Use this bombs to get rewards!"},
    {"デイリーミッション\nリワード", "일일미션 보상", "Daily Challenge\nReward"},
    {"リワード", "보상", "Reward"},
    {"おすすめ", "Best", "Best"},
    {"お買い得", "Cool", "Cool"},
    {"超お買い得", "Hot", "Hot"},
    {"一時停止", "PAUSE", "PAUSE"},
    {"コンティニュー", "Continue?", "Continue?"},
    {"ミッション失敗", "Mission Failed", "Mission Failed"},
    {"(ボーナス 500)", "(BONUS 500)", "(BONUS 500)"},
    {"(ボーナス 2000)", "(BONUS 2000)", "(BONUS 2000)"},
    {"(ボーナス 9000)", "(BONUS 9000)", "(BONUS 9000)"},
    {"(ボーナス 110000)", "(BONUS 110000)", "(BONUS 110000)"},
    {"ゲームを終了", "QUIT", "QUIT"},
    {"Try out various stages!", "다양한 미션에 도전해보세요!", "Try out various stages!"},
};

// A picture drawn in versions by family; `sized` pictures take the new version's own size.
struct FamilyPicture {
    std::string ResourceManager::* japanese;
    std::string ResourceManager::* korean;
    std::string ResourceManager::* other;
    bool sized = true;
};

using R = ResourceManager;
// Pictures with only a Korean and an English version give every language but Korean the English one.
const FamilyPicture familyPictures[] = {
    {&R::QuitGameTextEN, &R::QuitGameTextKR, &R::QuitGameTextEN},
    {&R::laterTextEN, &R::laterTextKR, &R::laterTextEN},
    {&R::rateTextEN, &R::rateTextKR, &R::rateTextEN},
    {&R::reviewTextEN, &R::reviewTextKR, &R::reviewTextEN},
    {&R::removeAdsTextEN, &R::removeAdsTextKR, &R::removeAdsTextEN},
    {&R::titleLogoTextJP, &R::titleLogoTextKR, &R::titleLogoTextEN},
    {&R::playButtonTextJP, &R::playButtonTextKR, &R::playButtonTextEN},
    {&R::retryButtonTextJP, &R::retryButtonTextKR, &R::retryButtonTextEN},
    {&R::resumeButtonTextJP, &R::resumeButtonTextKR, &R::resumeButtonTextEN},
    {&R::startGameButtonTextJP, &R::startGameButtonTextKR, &R::startGameButtonTextEN},
    {&R::nextButtonTextJP, &R::nextButtonTextKR, &R::nextButtonTextEN},
    {&R::rankSelectTitleTextJP, &R::rankSelectTitleTextKR, &R::rankSelectTitleTextEN},
    {&R::rankSelectMoveScoreTextJP, &R::rankSelectMoveScoreTextKR, &R::rankSelectMoveScoreTextEN},
    {&R::rankSelectMoveLinkTextJP, &R::rankSelectMoveLinkTextKR, &R::rankSelectMoveLinkTextEN},
    {&R::rankSelectTimeScoreTextJP, &R::rankSelectTimeScoreTextKR, &R::rankSelectTimeScoreTextEN},
    {&R::rankSelectTimeLinkTextJP, &R::rankSelectTimeLinkTextKR, &R::rankSelectTimeLinkTextEN},
    {&R::rankSelectComboTextJP, &R::rankSelectComboTextKR, &R::rankSelectComboTextEN},
    {&R::rankTargetScoreTextJP, &R::rankTargetScoreTextKR, &R::rankTargetScoreTextEN},
    {&R::rankTargetLinkTextJP, &R::rankTargetLinkTextKR, &R::rankTargetLinkTextEN},
    {&R::rankTargetComboTextJP, &R::rankTargetComboTextKR, &R::rankTargetComboTextEN},
    {&R::adButtonTextJP, &R::adButtonTextKR, &R::adButtonTextEN},
    {&R::collectionButtonSpriteJp, &R::collectionButtonSpriteKr, &R::collectionButtonSpriteEn},
    // These have no Korean version: Korean players get the English one.
    {&R::specialShopJp, &R::specialShopEn, &R::specialShopEn},
    {&R::continueAdButtonSpriteJp, &R::continueAdButtonSpriteEn, &R::continueAdButtonSpriteEn},
    {&R::shopRemoveAdsButtonJp, &R::shopRemoveAdsButtonEn, &R::shopRemoveAdsButtonEn},
    {&R::menuRemoveAdsButtonJp, &R::menuRemoveAdsButtonEn, &R::menuRemoveAdsButtonEn, false},
    {&R::gameRemoveAdsButtonJp, &R::gameRemoveAdsButtonEn, &R::gameRemoveAdsButtonEn, false},
    {&R::shopRewardAdButtonJp, &R::shopRewardAdButtonEn, &R::shopRewardAdButtonEn},
    {&R::specialShopTitleJp, &R::specialShopTitleEn, &R::specialShopTitleEn},
};

// The text table read backwards in one language: which key shows this text.
std::unordered_map<std::string_view, Code> KeysByText(const TextMaster& texts, Lang lang) {
    std::unordered_map<std::string_view, Code> keys;
    for (int code = 0; code < TextMaster::textCodeCount; ++code) {
        const std::string_view text = texts.GetText(static_cast<Code>(code), lang);
        if (!text.empty()) keys.emplace(text, static_cast<Code>(code));
    }
    return keys;
}

struct Pass {
    const TextMaster& texts;
    const ResourceManager* resources;
    std::unordered_map<std::string_view, Code> shownKeys;
    Lang lang;
    std::string tag;

    void Relabel(platform::Text& label) const {
        if (const auto key = shownKeys.find(label.text); key != shownKeys.end()) {
            // The language list names each language in its own language.
            if (key->second == Code::Language) return;
            label.text = std::string(texts.GetText(key->second, lang));
            label.language = tag;
            return;
        }
        for (const FamilyText& fixed : fixedTexts) {
            if (!fixed.Holds(label.text)) continue;
            label.text = std::string(fixed.For(FamilyOf(lang)));
            label.language = tag;
            return;
        }
    }

    void Repicture(platform::Image& image) const {
        if (resources == nullptr || image.sprite.empty()) return;
        for (const FamilyPicture& picture : familyPictures) {
            const std::string& japanese = resources->*picture.japanese;
            const std::string& korean = resources->*picture.korean;
            const std::string& other = resources->*picture.other;
            if (image.sprite != japanese && image.sprite != korean && image.sprite != other) continue;
            switch (FamilyOf(lang)) {
                case Family::Japanese: image.sprite = japanese; break;
                case Family::Korean: image.sprite = korean; break;
                case Family::Other: image.sprite = other; break;
            }
            if (picture.sized) image.SetNativeSize();
            return;
        }
    }

    void Visit(platform::Node& node) const {
        if (auto* label = node.GetComponent<platform::Text>()) Relabel(*label);
        if (auto* image = node.GetComponent<platform::Image>()) Repicture(*image);
        for (std::size_t i = 0; i < node.ChildCount(); ++i) Visit(node.Child(i));
    }
};

}  // namespace

void MenuManager::SetLanguageUI() {
    const TextMaster* texts = TextMaster::GetInstance();
    const PlayerInfoManager* player = PlayerInfoManager::GetInstance();
    if (texts == nullptr || player == nullptr) return;
    const Lang lang = player->LangType();
    const Pass pass{*texts, ResourceManager::GetInstance(), KeysByText(*texts, labelLanguage), lang,
                    std::string(LanguageTag(lang))};
    pass.Visit(platform::Scene::Current().Root());
    labelLanguage = lang;
    SetText(textOptionLogin, LoginLabel());
}
