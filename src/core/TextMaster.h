#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/DataMaster.h"

// The localised texts of the interface: a key and a language give the text to show. The table is
// compiled in (TextMasterTable.cpp) and never changes while the game runs.
class TextMaster {
public:
    enum class TextCode : std::int32_t {
        AllClear, ReviewPopupTitle, ReviewPopupText, Restore, RemoveAds, NetworkError, PurchaseRestored,
        ChallengeNewRecord, LoadData, Later, RateNow, MissionFailed, Quit, LoadSuccess, SaveSuccess,
        WelcomeBonus, QuitNow, WarningDeleteData, WarningSave, SaveTime, RankMode, TargetScore,
        NewChapterOpen, Next, NowLoading, Play, TitleText, ItemHammer, ItemRainbow, ItemColorLight,
        ItemBomb, ItemHammerText, ItemRainbowText, ItemColorLightText, ItemBombText, SelectItem,
        SelectBreakBall, SelectReplaceBall, NoConnectBall, NewItem, ConnectMore, LanguageSelect, Language,
        TimeMode, ChainMission, Tutorial1, Tutorial2, Tutorial3, Tutorial4, Tutorial5, Tutorial6,
        Tutorial7, Tutorial8, Tutorial9, Tutorial10, Tutorial11, Tutorial12, Tutorial13, Tutorial14,
        Tutorial15, Tutorial16, Tutorial17, Tutorial18, Tutorial19, Tutorial20, Tutorial21, Tutorial22,
        Tutorial23, Tutorial24, Tutorial25, Tutorial26, Tutorial27, Tutorial28, Tutorial29, Tutorial30,
        Tutorial31, Tutorial32, Tutorial33, Tutorial34, TutorialTitle1, TutorialTitle2, TutorialTitle3,
        TutorialTitle4, TutorialTitle5, ItemBombM, ItemBombMText, RewardStep, ItemShuffle, ItemShuffleText,
        RankModeDesc1, RankModeDesc2, RankModeDesc3, RankModeDesc4, RankModeDesc5, Tutorial35, Level,
        Package1, Package2, Package3, MoreStar, Reward, AlarmSetting, StartGame, SpecialItem, OneTimeOnly,
        RewardList, Thanks, FacebookShare, Notice, BannerAd, Tip, OK, DailyBonus, Login, Logout, Save,
        Load, Mission, Clear, Score, Coupon, CouponDesc, Confirm, Cancel, Fail, CouponReward, CouponFail1,
        CouponFail2, Close, Resume, Restart, RemoveAdDesc, TreasureBox, PurchaseSuccess, PurchaseFailed,
        PurchaseComplete, GiftMail, CouponFail, ChallengeStage, CouponSuccess, Coin, SaveData, Tutorial36,
        Tutorial37, Tutorial38, Tutorial39, Tutorial40, Tutorial41, Open, PurchaseDone, NewJewely,
        NewJewelyFail, NewCollection, NewCollectionSet, Stage, Shop, Collection, RewardAdShort,
        CloudMission, DangleMission, BombCoverMission, Tutorial42, TutorialFirst1, TutorialFirst2,
        TutorialFirst3, TutorialFirst4, TutorialFirst5, Tutorial43, Welcome, Free, TutorialTitle,
        Tutorial44,
    };
    static constexpr int textCodeCount = 172;

    static TextMaster* GetInstance();

    // The text of code in lang. A language without a text of its own for the key, or a value
    // outside the languages, gets the key's fallback (mostly its English text); a code outside the
    // keys gets the empty text. The view points into static data and stays valid for the whole run.
    std::string_view GetText(TextCode code, DataMaster::LanguageType lang) const;

    // Coupons are never accepted on the device.
    static bool IsSucceesCouponCheck(std::string_view code);
};

// The key names, as the enumerators are spelled; the empty name for a value outside them.
std::string_view TextCodeName(TextMaster::TextCode code);
std::optional<TextMaster::TextCode> TextCodeFromName(std::string_view name);
