/*
 * Draws the words, buttons, ribbons, stamps and frames that carry text as pictures, and puts what
 * kit.Add returns for them into the fields of ResourceManager. MakePictureTexts is the single
 * entry point. It walks the entries table, where a row names the target field, the picture's name,
 * a style, a language tag and the words, and Draw turns the style into a call of Words or of one
 * of the shape functions. Logos, praise words, booster texts and rank mode titles have their own
 * loops after it, because they need other looks or go into indexed lists. The drawing callables
 * capture by value, so they hold no reference to the function's locals.
 */
#include <string>
#include <vector>

#include "core/ResourceManager.h"
#include "core/TextMaster.h"
#include "art/ArtPieces.h"

namespace art {

namespace {

// Selects the drawing path in Draw. HardBanner differs from Banner by its colour alone, and Flag
// is the same ribbon with smaller type (28 instead of 40). A new value needs a case in Draw, or
// its pictures come out as a default PixelImage.
enum class Style { Title, Label, Popup, Banner, HardBanner, Flag, Button, Stamp, Frame, HardFrame };

// Turns a centre point into the top left corner that Blit is given, by going back half the
// picture's size. A 100 by 40 picture centred on (280, 42) is placed at (230, 22). Odd sizes give
// half pixel corners, as nothing is rounded here.
void Centre(PixelImage& target, const PixelImage& picture, float cx, float cy) {
    Blit(target, picture, cx - static_cast<float>(picture.Width()) * 0.5f, cy - static_cast<float>(picture.Height()) * 0.5f, 1.0f);
}

// Shared by the Title style and, with a thicker outline, by Logo. A change of colour here
// therefore reaches the subtitles, the rank mode titles and the game logo together.
TextLook TitleLook() {
    TextLook look;
    look.top = Hex(0xFFF6A0);
    look.bottom = Hex(0xFF9A2E);
    look.outline = Hex(0x4A1E6A);
    look.outlineWidth = 5.0f;
    return look;
}

// Leaves the top colour at the default of TextLook and sets just the lower one. Ribbon and Button
// use this look too, so it also decides how banners, flags and frame titles read on their coloured
// grounds.
TextLook LabelLook() {
    TextLook look;
    look.bottom = Hex(0xE8F0FF);
    look.outline = Hex(0x1E3A6A);
    look.outlineWidth = 3.5f;
    return look;
}

// Sizes the ribbon from the finished words, so they are shaped before the image exists. Words of
// 200 by 50 px give w = 290 and h = 76 in an image of 290 by 82. Half of the added 90 px lies on
// each side of the words, which leaves room for the tails that stick out from behind the plate.
// Text with several lines simply makes a taller ribbon.
PixelImage Ribbon(const Kit& kit, std::string_view text, std::string_view language, Colour colour, int fontSize) {
    const PixelImage words = Words(kit, text, language, fontSize, LabelLook());
    const float w = static_cast<float>(words.Width()) + 90.0f;
    const float h = static_cast<float>(words.Height()) + 26.0f;
    // The tails hang down to h + 4, lower than the plate, so the image needs these extra 6 rows to
    // hold them.
    PixelImage image(static_cast<int>(w), static_cast<int>(h) + 6);
    const float notch = h * 0.3f;
    // Each tail is a rectangle 40 px wide whose outer edge is cut in to a point. The point lies
    // halfway between the tail's top at 12 and its bottom at h + 4, hence (h + 16) / 2: with h =
    // 76 that is 46, midway from 12 to 80. The plate starts at x = 22 and hides the inner part of
    // the tail.
    const Point back[] = {{0.0f, 12.0f}, {40.0f, 12.0f}, {40.0f, h + 4.0f}, {0.0f, h + 4.0f}, {notch, (h + 16.0f) * 0.5f}};
    const Point backRight[] = {{w, 12.0f}, {w - 40.0f, 12.0f}, {w - 40.0f, h + 4.0f}, {w, h + 4.0f}, {w - notch, (h + 16.0f) * 0.5f}};
    FillPolygon(image, back, Darker(colour, 0.4f));
    FillPolygon(image, backRight, Darker(colour, 0.4f));
    // The order makes the depth: tails first, then a dark plate over their inner ends, then the
    // coloured plate 2 px smaller on each side, so that the dark one remains as a rim. The words
    // come last.
    FillRoundRect(image, 22.0f, 2.0f, w - 22.0f, h - 2.0f, 8.0f, Darker(colour, 0.5f));
    GradientRoundRect(image, 24.0f, 4.0f, w - 24.0f, h - 4.0f, 7.0f, Lighter(colour, 0.3f), Darker(colour, 0.1f));
    Centre(image, words, w * 0.5f, h * 0.5f);
    return image;
}

// Grows in width only. Words up to 150 px wide share the minimum of 220 px, which keeps short
// buttons alike, while words of 200 px give 270. The height stays at 92 whatever the text is, so
// the text has to fit on one line of this size.
PixelImage Button(const Kit& kit, std::string_view text, std::string_view language, Colour colour) {
    const PixelImage words = Words(kit, text, language, 36, LabelLook());
    const int width = std::max(220, words.Width() + 70);
    PixelImage image(width, 92);
    const float w = static_cast<float>(width);
    // The dark shape reaches down to 91 and the bright face above it ends at 84, so 7 px of the
    // dark one show below as the button's thickness.
    FillRoundRect(image, 2.0f, 8.0f, w - 2.0f, 91.0f, 38.0f, Darker(colour, 0.5f));
    GradientRoundRect(image, 2.0f, 2.0f, w - 2.0f, 84.0f, 38.0f, Lighter(colour, 0.3f), Darker(colour, 0.1f));
    // A faint white strip across the upper part of the face gives the gloss. It is drawn before
    // the words so that it does not pale them.
    FillRoundRect(image, 24.0f, 7.0f, w - 24.0f, 32.0f, 12.0f, Hex(0xFFFFFF, 0.28f));
    // The words are centred at 42, close to the middle of the face (2 to 84), and not at 46, the
    // middle of the image, which also counts the thickness below.
    Centre(image, words, w * 0.5f, 42.0f);
    return image;
}

// Text and border take the same colour, on a nearly opaque white ground that keeps them readable
// over whatever lies behind the picture. Words of 100 by 50 px give w = 140 and h = 78 in an image
// of 144 by 82. The ground runs from 2 to 142 across, and the border lies 4 px inside it.
PixelImage Stamp(const Kit& kit, std::string_view text, std::string_view language, Colour colour) {
    TextLook look;
    look.top = colour;
    look.bottom = Darker(colour, 0.2f);
    look.outline = Hex(0xFFFFFF);
    look.outlineWidth = 3.0f;
    const PixelImage words = Words(kit, text, language, 44, look);
    const float w = static_cast<float>(words.Width()) + 40.0f;
    const float h = static_cast<float>(words.Height()) + 28.0f;
    PixelImage image(static_cast<int>(w) + 4, static_cast<int>(h) + 4);
    FillRoundRect(image, 2.0f, 2.0f, w + 2.0f, h + 2.0f, 16.0f, Hex(0xFFFFFF, 0.85f));
    StrokeRoundRect(image, 6.0f, 6.0f, w - 2.0f, h - 2.0f, 12.0f, 4.0f, colour);
    // The 2 px added here match the margin around the ground, so the words sit in the middle of
    // the whole image: (72, 41) in one of 144 by 82.
    Centre(image, words, w * 0.5f + 2.0f, h * 0.5f + 2.0f);
    return image;
}

// Unlike the other shapes, this one has a fixed size and does not grow with its title. Ribbon adds
// 90 px to the words, so titles up to 470 px wide stay within the 560 px of the frame. The hard
// variant changes the colours and nothing of the layout.
PixelImage Frame(const Kit& kit, std::string_view title, std::string_view language, bool hard) {
    PixelImage image(560, 340);
    const Colour rim = hard ? Hex(0x7A1A2A) : Hex(0x4A2E7A);
    // The body starts at y = 30, not at 0, so that the ribbon can rise above its upper edge.
    FillRoundRect(image, 0.0f, 30.0f, 560.0f, 340.0f, 34.0f, rim);
    GradientRoundRect(image, 8.0f, 38.0f, 552.0f, 332.0f, 28.0f, hard ? Hex(0xFFE0D8) : Hex(0xFFF8E8), hard ? Hex(0xF0B0A8) : Hex(0xF0DDB8));
    // Six stars 96 px apart stand at x = 40, 136 and so on up to 520, which leaves 40 px at both
    // ends of the 560 px width. Another count or spacing has to keep that balance.
    for (int i = 0; i < 6; ++i) Star(image, 40.0f + static_cast<float>(i) * 96.0f, 312.0f, 7.0f, 3.0f, 5, 0.0f, Hex(0xFFFFFF, 0.7f));
    const PixelImage ribbon = Ribbon(kit, title, language, hard ? Hex(0xE0343A) : Hex(0xFF8A1F), 38);
    // Centring on half of the ribbon's own height puts its top edge at y = 0 for any font size. It
    // goes on last, so it covers the body's upper edge.
    Centre(image, ribbon, 280.0f, static_cast<float>(ribbon.Height()) * 0.5f);
    return image;
}

// Maps a style to its font size, look and colour, so the table rows carry none of these. The words
// are passed on as views, which means the characters must stay alive until the call returns. The
// callables built below see to that by holding a literal's pointer or their own string.
PixelImage Draw(const Kit& kit, Style style, std::string_view language, std::string_view text) {
    switch (style) {
        case Style::Title: return Words(kit, text, language, 60, TitleLook());
        case Style::Label: return Words(kit, text, language, 40, LabelLook());
        case Style::Popup: {
            TextLook look;
            look.bottom = Hex(0xFFE38A);
            look.outline = Hex(0x5A2A50);
            look.outlineWidth = 4.0f;
            // Popup is the one style here that sets a wrap width, since its texts include whole
            // sentences, such as the request for a review.
            look.wrapWidth = 600;
            return Words(kit, text, language, 46, look);
        }
        case Style::Banner: return Ribbon(kit, text, language, Hex(0x3F8EF0), 40);
        case Style::HardBanner: return Ribbon(kit, text, language, Hex(0xE0343A), 40);
        case Style::Flag: return Ribbon(kit, text, language, Hex(0xFF9A2E), 28);
        case Style::Button: return Button(kit, text, language, Hex(0x3FBF6A));
        case Style::Stamp: return Stamp(kit, text, language, Hex(0xE0343A));
        case Style::Frame: return Frame(kit, text, language, false);
        case Style::HardFrame: return Frame(kit, text, language, true);
    }
    // Reached only with a value outside the enumerators, because the switch returns for each of
    // them. It gives the function a result on that path as well.
    return {};
}

// One row of the table. It holds plain pointers, which are filled from string literals below.
// Literals live as long as the program, so a copied Entry stays valid inside a callable.
struct Entry {
    // A pointer to a member names which string of ResourceManager receives the result. This lets
    // one loop fill many differently named fields. A field listed twice would keep the result of
    // the later row.
    std::string ResourceManager::*field;
    const char* name;
    Style style;
    // The language tag handed to Words, which is not the same as the ending of the field or
    // picture name: Korean rows end in KR or kr but carry "ko", and Japanese rows end in JP or jp
    // but carry "ja".
    const char* language;
    const char* text;
};

// Words that are pictures: the caller picks the variant by the player's language.
const Entry entries[] = {
    {&ResourceManager::titleLogoTextEN, "title-subtitle-en", Style::Title, "en", "Link & Pop Puzzle"},
    {&ResourceManager::titleLogoTextKR, "title-subtitle-kr", Style::Title, "ko", "구슬 연결 퍼즐"},
    {&ResourceManager::titleLogoTextJP, "title-subtitle-jp", Style::Title, "ja", "つなげてはじけるパズル"},
    {&ResourceManager::playButtonTextEN, "text-play-en", Style::Label, "en", "Play"},
    {&ResourceManager::playButtonTextKR, "text-play-kr", Style::Label, "ko", "플레이"},
    {&ResourceManager::playButtonTextJP, "text-play-jp", Style::Label, "ja", "プレイ"},
    {&ResourceManager::retryButtonTextEN, "text-retry-en", Style::Label, "en", "Retry"},
    {&ResourceManager::retryButtonTextKR, "text-retry-kr", Style::Label, "ko", "다시 하기"},
    {&ResourceManager::retryButtonTextJP, "text-retry-jp", Style::Label, "ja", "リトライ"},
    {&ResourceManager::resumeButtonTextEN, "text-resume-en", Style::Label, "en", "Resume"},
    {&ResourceManager::resumeButtonTextKR, "text-resume-kr", Style::Label, "ko", "계속하기"},
    {&ResourceManager::resumeButtonTextJP, "text-resume-jp", Style::Label, "ja", "つづける"},
    {&ResourceManager::startGameButtonTextEN, "text-start-en", Style::Label, "en", "Start"},
    {&ResourceManager::startGameButtonTextKR, "text-start-kr", Style::Label, "ko", "게임 시작"},
    {&ResourceManager::startGameButtonTextJP, "text-start-jp", Style::Label, "ja", "スタート"},
    {&ResourceManager::nextButtonTextEN, "text-next-en", Style::Label, "en", "Next"},
    {&ResourceManager::nextButtonTextKR, "text-next-kr", Style::Label, "ko", "다음"},
    {&ResourceManager::nextButtonTextJP, "text-next-jp", Style::Label, "ja", "次へ"},
    {&ResourceManager::rankButtonTextEN, "text-rank-en", Style::Label, "en", "Rank Mode"},
    {&ResourceManager::rankButtonTextKR, "text-rank-kr", Style::Label, "ko", "랭크 모드"},
    {&ResourceManager::rankButtonTextJP, "text-rank-jp", Style::Label, "ja", "ランクモード"},
    {&ResourceManager::rankButtonOpenTextEN, "text-rank-open-en", Style::Label, "en", "Rank Mode Open"},
    {&ResourceManager::rankButtonOpenTextKR, "text-rank-open-kr", Style::Label, "ko", "랭크 모드 오픈"},
    {&ResourceManager::rankButtonOpenTextJP, "text-rank-open-jp", Style::Label, "ja", "ランクモード解放"},
    {&ResourceManager::rankSelectTitleTextEN, "text-rank-select-en", Style::Title, "en", "Choose a Rank Mode"},
    {&ResourceManager::rankSelectTitleTextKR, "text-rank-select-kr", Style::Title, "ko", "랭크 모드 선택"},
    {&ResourceManager::rankSelectTitleTextJP, "text-rank-select-jp", Style::Title, "ja", "ランクモードを選ぼう"},
    {&ResourceManager::rankSelectMoveScoreTextEN, "text-rank-turnscore-en", Style::Label, "en", "Turns · Score"},
    {&ResourceManager::rankSelectMoveScoreTextKR, "text-rank-turnscore-kr", Style::Label, "ko", "턴 · 점수"},
    {&ResourceManager::rankSelectMoveScoreTextJP, "text-rank-turnscore-jp", Style::Label, "ja", "ターン・スコア"},
    {&ResourceManager::rankSelectMoveLinkTextEN, "text-rank-turnlink-en", Style::Label, "en", "Turns · Links"},
    {&ResourceManager::rankSelectMoveLinkTextKR, "text-rank-turnlink-kr", Style::Label, "ko", "턴 · 연결"},
    {&ResourceManager::rankSelectMoveLinkTextJP, "text-rank-turnlink-jp", Style::Label, "ja", "ターン・リンク"},
    {&ResourceManager::rankSelectTimeScoreTextEN, "text-rank-timescore-en", Style::Label, "en", "Time · Score"},
    {&ResourceManager::rankSelectTimeScoreTextKR, "text-rank-timescore-kr", Style::Label, "ko", "타임 · 점수"},
    {&ResourceManager::rankSelectTimeScoreTextJP, "text-rank-timescore-jp", Style::Label, "ja", "タイム・スコア"},
    {&ResourceManager::rankSelectTimeLinkTextEN, "text-rank-timelink-en", Style::Label, "en", "Time · Links"},
    {&ResourceManager::rankSelectTimeLinkTextKR, "text-rank-timelink-kr", Style::Label, "ko", "타임 · 연결"},
    {&ResourceManager::rankSelectTimeLinkTextJP, "text-rank-timelink-jp", Style::Label, "ja", "タイム・リンク"},
    {&ResourceManager::rankSelectComboTextEN, "text-rank-combo-en", Style::Label, "en", "Combo"},
    {&ResourceManager::rankSelectComboTextKR, "text-rank-combo-kr", Style::Label, "ko", "콤보"},
    {&ResourceManager::rankSelectComboTextJP, "text-rank-combo-jp", Style::Label, "ja", "コンボ"},
    {&ResourceManager::rankTargetScoreTextEN, "text-target-score-en", Style::Flag, "en", "Target Score"},
    {&ResourceManager::rankTargetScoreTextKR, "text-target-score-kr", Style::Flag, "ko", "목표 점수"},
    {&ResourceManager::rankTargetScoreTextJP, "text-target-score-jp", Style::Flag, "ja", "目標スコア"},
    {&ResourceManager::rankTargetLinkTextEN, "text-target-link-en", Style::Flag, "en", "Target Links"},
    {&ResourceManager::rankTargetLinkTextKR, "text-target-link-kr", Style::Flag, "ko", "목표 연결"},
    {&ResourceManager::rankTargetLinkTextJP, "text-target-link-jp", Style::Flag, "ja", "目標リンク"},
    {&ResourceManager::rankTargetComboTextEN, "text-target-combo-en", Style::Flag, "en", "Target Combo"},
    {&ResourceManager::rankTargetComboTextKR, "text-target-combo-kr", Style::Flag, "ko", "목표 콤보"},
    {&ResourceManager::rankTargetComboTextJP, "text-target-combo-jp", Style::Flag, "ja", "目標コンボ"},
    {&ResourceManager::adButtonTextEN, "text-watch-video-en", Style::Label, "en", "Watch Video"},
    {&ResourceManager::adButtonTextKR, "text-watch-video-kr", Style::Label, "ko", "광고 보기"},
    {&ResourceManager::adButtonTextJP, "text-watch-video-jp", Style::Label, "ja", "動画を見る"},
    {&ResourceManager::rankContinueAdTurnEN, "text-video-turns-en", Style::Label, "en", "Watch a video for more turns"},
    {&ResourceManager::rankContinueAdTurnKR, "text-video-turns-kr", Style::Label, "ko", "광고 보고 턴 추가"},
    {&ResourceManager::rankContinueAdTurnJP, "text-video-turns-jp", Style::Label, "ja", "動画を見てターン追加"},
    {&ResourceManager::rankContinueAdTimeEN, "text-video-time-en", Style::Label, "en", "Watch a video for more time"},
    {&ResourceManager::rankContinueAdTimeKR, "text-video-time-kr", Style::Label, "ko", "광고 보고 시간 추가"},
    {&ResourceManager::rankContinueAdTimeJP, "text-video-time-jp", Style::Label, "ja", "動画を見て時間追加"},
    {&ResourceManager::dailyTextEN, "text-daily-en", Style::Banner, "en", "Daily Challenge"},
    {&ResourceManager::dailyTextKR, "text-daily-kr", Style::Banner, "ko", "일일미션"},
    {&ResourceManager::laterTextEN, "text-later-en", Style::Label, "en", "Later"},
    {&ResourceManager::laterTextKR, "text-later-kr", Style::Label, "ko", "나중에"},
    {&ResourceManager::levelFailTextEN, "text-mission-failed-en", Style::Popup, "en", "Mission Failed"},
    {&ResourceManager::levelFailTextKR, "text-mission-failed-kr", Style::Popup, "ko", "미션 실패"},
    {&ResourceManager::missionOutTextEN, "text-out-of-moves-en", Style::Popup, "en", "Out of Moves"},
    {&ResourceManager::missionOutTextKR, "text-out-of-moves-kr", Style::Popup, "ko", "기회를 모두 썼어요"},
    {&ResourceManager::challengeTextEN, "text-challenge-en", Style::Popup, "en", "Challenge!"},
    {&ResourceManager::challengeTextKR, "text-challenge-kr", Style::Popup, "ko", "도전!"},
    {&ResourceManager::newRankModeOpenTextEN, "text-new-rank-open-en", Style::Popup, "en", "New Rank Mode Open!"},
    {&ResourceManager::newRankModeOpenTextKR, "text-new-rank-open-kr", Style::Popup, "ko", "새 랭크 모드 오픈!"},
    {&ResourceManager::newRankModeTextEN, "text-new-rank-en", Style::Banner, "en", "New Rank Mode"},
    {&ResourceManager::newRankModeTextKR, "text-new-rank-kr", Style::Banner, "ko", "새 랭크 모드"},
    {&ResourceManager::newStarTextEN, "text-new-star-en", Style::Popup, "en", "New Star!"},
    {&ResourceManager::newStarTextKR, "text-new-star-kr", Style::Popup, "ko", "새로운 별!"},
    {&ResourceManager::noLinkTumbitTextEN, "text-no-links-en", Style::Popup, "en", "No links left! Shuffling"},
    {&ResourceManager::noLinkTumbitTextKR, "text-no-links-kr", Style::Popup, "ko", "연결할 구슬이 없어요! 섞는 중"},
    {&ResourceManager::QuitGameTextEN, "text-quit-en", Style::Popup, "en", "Quit the game?"},
    {&ResourceManager::QuitGameTextKR, "text-quit-kr", Style::Popup, "ko", "게임을 종료할까요?"},
    {&ResourceManager::rateTextEN, "text-rate-en", Style::Label, "en", "Rate Now"},
    {&ResourceManager::rateTextKR, "text-rate-kr", Style::Label, "ko", "평가하기"},
    {&ResourceManager::reviewTextEN, "text-review-en", Style::Popup, "en", "Enjoying Wispwhirl? Please leave a review!"},
    {&ResourceManager::reviewTextKR, "text-review-kr", Style::Popup, "ko", "재미있게 즐기고 계신가요? 리뷰를 남겨 주세요!"},
    {&ResourceManager::optionLangEN, "text-language-en", Style::Label, "en", "Language"},
    {&ResourceManager::optionLangKR, "text-language-kr", Style::Label, "ko", "언어"},
    {&ResourceManager::loadQuestionEN, "text-load-question-en", Style::Popup, "en", "Load your saved game?"},
    {&ResourceManager::loadSuccessEN, "text-load-done-en", Style::Popup, "en", "Load complete!"},
    {&ResourceManager::saveSuccessEN, "text-save-done-en", Style::Popup, "en", "Save complete!"},
    {&ResourceManager::errorTextEN, "text-error-en", Style::Popup, "en", "Network error"},
    {&ResourceManager::errorTextKR, "text-error-kr", Style::Popup, "ko", "네트워크 오류"},
    {&ResourceManager::removeAdsTextEN, "text-remove-ads-en", Style::Label, "en", "Remove Ads"},
    {&ResourceManager::removeAdsTextKR, "text-remove-ads-kr", Style::Label, "ko", "광고 제거"},
    {&ResourceManager::ownedTextEN, "text-owned-en", Style::Stamp, "en", "Owned"},
    {&ResourceManager::ownedTextKR, "text-owned-kr", Style::Stamp, "ko", "보유 중"},
    {&ResourceManager::restoreTextEN, "text-restore-en", Style::Label, "en", "Restore"},
    {&ResourceManager::restoreTextKR, "text-restore-kr", Style::Label, "ko", "복원"},
    {&ResourceManager::missionInfoTimeFlagEn, "flag-time-en", Style::Flag, "en", "Time"},
    {&ResourceManager::missionInfoTimeFlagJp, "flag-time-jp", Style::Flag, "ja", "タイム"},
    {&ResourceManager::missionInfoTimeFlagKr, "flag-time-kr", Style::Flag, "ko", "시간"},
    {&ResourceManager::missionInfoTurnFlagEn, "flag-turns-en", Style::Flag, "en", "Turns"},
    {&ResourceManager::missionInfoTurnFlagJp, "flag-turns-jp", Style::Flag, "ja", "ターン"},
    {&ResourceManager::missionInfoTurnFlagKr, "flag-turns-kr", Style::Flag, "ko", "턴"},
    {&ResourceManager::collectionButtonSpriteEn, "button-collection-en", Style::Button, "en", "Collection"},
    {&ResourceManager::collectionButtonSpriteJp, "button-collection-jp", Style::Button, "ja", "コレクション"},
    {&ResourceManager::collectionButtonSpriteKr, "button-collection-kr", Style::Button, "ko", "컬렉션"},
    {&ResourceManager::continueAdButtonSpriteEn, "button-continue-video-en", Style::Button, "en", "▶ Continue"},
    {&ResourceManager::continueAdButtonSpriteJp, "button-continue-video-jp", Style::Button, "ja", "▶ つづける"},
    {&ResourceManager::shopRemoveAdsButtonEn, "button-shop-remove-ads-en", Style::Button, "en", "Remove Ads"},
    {&ResourceManager::shopRemoveAdsButtonJp, "button-shop-remove-ads-jp", Style::Button, "ja", "広告削除"},
    {&ResourceManager::menuRemoveAdsButtonEn, "button-menu-no-ads-en", Style::Button, "en", "No Ads"},
    {&ResourceManager::menuRemoveAdsButtonJp, "button-menu-no-ads-jp", Style::Button, "ja", "広告なし"},
    {&ResourceManager::gameRemoveAdsButtonEn, "button-game-no-ads-en", Style::Button, "en", "No Ads!"},
    {&ResourceManager::gameRemoveAdsButtonJp, "button-game-no-ads-jp", Style::Button, "ja", "広告なし！"},
    {&ResourceManager::shopRewardAdButtonEn, "button-free-coins-en", Style::Button, "en", "▶ Free Coins"},
    {&ResourceManager::shopRewardAdButtonJp, "button-free-coins-jp", Style::Button, "ja", "▶ 無料コイン"},
    {&ResourceManager::gameRewardAdButtonEn, "button-free-reward-en", Style::Button, "en", "▶ Free Reward"},
    {&ResourceManager::specialShopEn, "button-special-shop-en", Style::Button, "en", "Special Shop"},
    {&ResourceManager::specialShopJp, "button-special-shop-jp", Style::Button, "ja", "スペシャルショップ"},
    {&ResourceManager::specialShopTitleEn, "title-special-shop-en", Style::Title, "en", "Special Shop"},
    {&ResourceManager::specialShopTitleJp, "title-special-shop-jp", Style::Title, "ja", "スペシャルショップ"},
    {&ResourceManager::collectRewardMarkEn, "mark-reward-en", Style::Stamp, "en", "Reward"},
    {&ResourceManager::collectRewardMarkJp, "mark-reward-jp", Style::Stamp, "ja", "リワード"},
    {&ResourceManager::collectRewardMarkKr, "mark-reward-kr", Style::Stamp, "ko", "보상"},
    {&ResourceManager::ingameMissionSprite, "frame-mission", Style::Frame, "en", "Mission"},
    {&ResourceManager::ingameMissionTimeSprite, "frame-time-mission", Style::Frame, "en", "Time Mission"},
    {&ResourceManager::ingameMissionTimeSpriteJp, "frame-time-mission-jp", Style::Frame, "ja", "タイムミッション"},
    {&ResourceManager::ingameMissionMultiSprite, "frame-multi-mission", Style::Frame, "en", "Multi Mission"},
    {&ResourceManager::ingameMissionMultiSpriteJp, "frame-multi-mission-jp", Style::Frame, "ja", "マルチミッション"},
    {&ResourceManager::ingameMissionHardSprite, "frame-hard-mission", Style::HardFrame, "en", "Hard Mission"},
    {&ResourceManager::ingameMissionTimeHardSprite, "frame-hard-time-mission", Style::HardFrame, "en", "Hard Time Mission"},
    {&ResourceManager::ingameMissionTimeHardSpriteJp, "frame-hard-time-mission-jp", Style::HardFrame, "ja", "ハード タイムミッション"},
    {&ResourceManager::ingameMissionMultiHardSprite, "frame-hard-multi-mission", Style::HardFrame, "en", "Hard Multi Mission"},
    {&ResourceManager::ingameMissionMultiHardSpriteJp, "frame-hard-multi-mission-jp", Style::HardFrame, "ja", "ハード マルチミッション"},
    {&ResourceManager::missionWinNormalSprite, "banner-mission", Style::Banner, "en", "Mission"},
    {&ResourceManager::missionWinHardSprite, "banner-hard-mission", Style::HardBanner, "en", "Hard Mission"},
    {&ResourceManager::readyMissionTimeSprite, "flag-time-mission", Style::Flag, "en", "Time Mission"},
    {&ResourceManager::readyMissionMultiSprite, "flag-multi-mission", Style::Flag, "en", "Multi Mission"},
    {&ResourceManager::moreTurnSprite, "text-more-turns", Style::Banner, "en", "More Turns"},
    {&ResourceManager::moreTimeSprite, "text-more-time", Style::Banner, "en", "More Time"},
    {&ResourceManager::moreTurnSpriteJp, "text-more-turns-jp", Style::Banner, "ja", "ターン追加"},
    {&ResourceManager::moreTimeSpriteJp, "text-more-time-jp", Style::Banner, "ja", "時間追加"},
    {&ResourceManager::moreTurnRankSprite, "text-more-turns-rank", Style::HardBanner, "en", "More Turns"},
    {&ResourceManager::moreTimeRankSprite, "text-more-time-rank", Style::HardBanner, "en", "More Time"},
    {&ResourceManager::rankComplete, "stamp-complete", Style::Stamp, "en", "Complete!"},
    {&ResourceManager::rankSuccess, "stamp-success", Style::Stamp, "en", "Success!"},
};

// Sets the game's name below a row of five smiling balls. The image is 40 px wider than the words,
// and 90 px higher: 80 above for the balls and 10 below.
PixelImage Logo(const Kit& kit, std::string_view text, std::string_view language) {
    // Works on a copy of the title look, so the thicker outline for the larger type stays out of
    // the other titles.
    TextLook look = TitleLook();
    look.outlineWidth = 7.0f;
    const PixelImage words = Words(kit, text, language, 84, look);
    const int width = words.Width() + 40;
    PixelImage image(width, words.Height() + 90);
    for (int i = 0; i < 5; ++i) {
        const PixelImage ball = Scaled(BallWithFace(i, Eyes::Open, Mouth::Smile), 0.5f);
        // The corners step by 68 px from 170 px left of the middle, and the balls alternate
        // between y = 6 and y = 18 for a bouncing row. With words 300 px wide the image measures
        // 340 and the corners fall on x = 0, 68, 136, 204 and 272. Narrower words would move the
        // first ball past the left edge. The index also serves as the ball's colour.
        Blit(image, ball, static_cast<float>(width) * 0.5f - 170.0f + static_cast<float>(i) * 68.0f, i % 2 == 0 ? 6.0f : 18.0f, 1.0f);
    }
    Blit(image, words, 20.0f, 80.0f, 1.0f);
    return image;
}

}  // namespace

// Fills the text picture fields of the given ResourceManager. The string fields are assigned
// directly, while the indexed lists are first collected in a vector and then handed over whole
// with Assign, so the order of the push_back calls decides which picture an index means.
void MakePictureTexts(const Kit& kit, ResourceManager& resources) {
    for (const Entry& entry : entries) {
        // The callable copies both kit and the row, so it does not depend on the loop variable or
        // on the reference parameter. The parentheses around entry.field are for reading: the
        // member pointer is taken from the row, then applied to resources.
        resources.*(entry.field) = kit.Add(entry.name, [kit, entry] { return Draw(kit, entry.style, entry.language, entry.text); });
    }
    // The logos are not in the table because Logo is no Style: it adds the balls and uses its own
    // size and outline.
    resources.titleLogoSpriteEN = kit.Add("title-logo-en", [kit] { return Logo(kit, "Wispwhirl", "en"); });
    resources.titleLogoSpriteJP = kit.Add("title-logo-jp", [kit] { return Logo(kit, "ウィスプワール", "ja"); });

    // Praise after a chain: each its own colours.
    struct Praise {
        const char* name;
        const char* text;
        Colour top, bottom, outline;
    };
    // The position in this array becomes the index in chainEffectSprites: 0 is "Good!" and 3 is
    // "Amazing!". Reordering the rows changes which praise an index shows, even though the names
    // stay the same.
    static constexpr Praise praises[4] = {{"praise-good", "Good!", Hex(0xD8FFB0), Hex(0x5CCB4E), Hex(0x1E4A1A)},
                                          {"praise-excellent", "Excellent!", Hex(0xC8F0FF), Hex(0x3C9CF2), Hex(0x102A5A)},
                                          {"praise-perfect", "Perfect!", Hex(0xFFE8FF), Hex(0xB05CFF), Hex(0x3A1060)},
                                          {"praise-amazing", "Amazing!", Hex(0xFFF6A0), Hex(0xFF6A2E), Hex(0x5A1A08)}};
    std::vector<std::string> chains;
    for (const Praise& praise : praises) {
        // Captures a copy of the Praise, colours and literal pointers included, so each callable
        // keeps its own row after the loop has moved on.
        chains.push_back(kit.Add(praise.name, [kit, praise] {
            TextLook look;
            look.top = praise.top;
            look.bottom = praise.bottom;
            look.outline = praise.outline;
            look.outlineWidth = 6.0f;
            const PixelImage words = Words(kit, praise.text, "en", 72, look);
            // The margins are twice the offset at which the words are placed below (30 and 15), so
            // the words end up centred. Words of 200 by 60 px give an image of 260 by 90.
            PixelImage image(words.Width() + 60, words.Height() + 30);
            // Two four-pointed sparkles sit in opposite corners, the second measured from the
            // right and bottom edges so that it follows the length of the word. In an image of 260
            // by 90 it stands at (240, 68). Being drawn before the words, they lie behind any
            // letter that reaches them.
            Star(image, 18.0f, 20.0f, 14.0f, 5.0f, 4, 0.0f, Hex(0xFFFFFF));
            Star(image, static_cast<float>(image.Width()) - 20.0f, static_cast<float>(image.Height()) - 22.0f, 12.0f, 4.0f, 4, 0.0f, Hex(0xFFFFFF));
            Blit(image, words, 30.0f, 15.0f, 1.0f);
            return image;
        }));
    }
    resources.chainEffectSprites.Assign(chains);

    // Booster names, descriptions and the banner shown while one is chosen, from the text table.
    const TextMaster texts;
    using Code = TextMaster::TextCode;
    // The three arrays run in parallel: index i is the same booster in each, and also its place in
    // the three lists assigned below. A booster added or moved in one has to be added or moved in
    // all, together with the loop's count.
    const Code names[5] = {Code::ItemHammer, Code::ItemRainbow, Code::ItemColorLight, Code::ItemBomb, Code::ItemBombM};
    const Code descriptions[5] = {Code::ItemHammerText, Code::ItemRainbowText, Code::ItemColorLightText, Code::ItemBombText, Code::ItemBombMText};
    // Two instructions serve five boosters: 0 and 2 share SelectBreakBall, while 1, 3 and 4 share
    // SelectReplaceBall.
    const Code select[5] = {Code::SelectBreakBall, Code::SelectReplaceBall, Code::SelectBreakBall, Code::SelectReplaceBall, Code::SelectReplaceBall};
    std::vector<std::string> itemNames, itemTexts, itemEffects;
    constexpr auto english = DataMaster::LanguageType::English;
    for (int i = 0; i < 5; ++i) {
        // Copied into strings of their own because the callables capture them. The local text
        // table ends with this function, and a callable must not hold on to anything inside it.
        const std::string name(texts.GetText(names[i], english));
        const std::string description(texts.GetText(descriptions[i], english));
        // The line break puts the booster's name above its instruction. Ribbon takes its height
        // from the resulting words, so it needs no special case for two lines.
        const std::string banner = name + "\n" + std::string(texts.GetText(select[i], english));
        itemNames.push_back(kit.Add("item-name-" + std::to_string(i), [kit, name] { return Draw(kit, Style::Label, "en", name); }));
        itemTexts.push_back(kit.Add("item-text-" + std::to_string(i), [kit, description] {
            // Descriptions are running text, so they get a plain look: the same colour at top and
            // bottom leaves no gradient, there is no outline and no bold, and lines wrap at 420
            // px.
            TextLook small;
            small.top = Hex(0x4A2E3A);
            small.bottom = Hex(0x4A2E3A);
            small.outlineWidth = 0.0f;
            small.bold = false;
            small.wrapWidth = 420;
            return Words(kit, description, "en", 28, small);
        }));
        itemEffects.push_back(kit.Add("item-select-" + std::to_string(i), [kit, banner] { return Ribbon(kit, banner, "en", Hex(0x7A5AE0), 34); }));
    }
    resources.itemNames.Assign(itemNames);
    resources.itemTexts.Assign(itemTexts);
    resources.itemEffectTexts.Assign(itemEffects);

    // The five rank modes, by DataMaster::RankGameType.
    static constexpr const char* modes[3][5] = {{"Turn Score", "Turn Link", "Time Score", "Time Link", "Combo"},
                                                {"턴 점수", "턴 연결", "타임 점수", "타임 연결", "콤보"},
                                                {"ターンスコア", "ターンリンク", "タイムスコア", "タイムリンク", "コンボ"}};
    // Shares its index with modes, suffixes and titles: 0 is English, 1 Korean, 2 Japanese. The
    // tags choose the language for Words, while the suffixes go into the picture names. For l = 1
    // and m = 3 the picture is "title-rank-3-kr", drawn from "타임 연결" with the tag "ko".
    static constexpr const char* languages[3] = {"en", "ko", "ja"};
    static constexpr const char* suffixes[3] = {"en", "kr", "jp"};
    RegistryArray<std::string>* titles[3] = {&resources.rankModeTitleENSprites, &resources.rankModeTitleKRSprites, &resources.rankModeTitleJPSprites};
    for (int l = 0; l < 3; ++l) {
        std::vector<std::string> list;
        for (int m = 0; m < 5; ++m) {
            // Only the two indices are captured. The tables are static constexpr, so the callable
            // can read them without a capture, and they outlive this function. As plain locals
            // they would have to be copied into it.
            list.push_back(kit.Add("title-rank-" + std::to_string(m) + "-" + suffixes[l], [kit, l, m] { return Draw(kit, Style::Title, languages[l], modes[l][m]); }));
        }
        // Each language has its own list, with the mode number as its index. The vector is created
        // anew for each language, so no titles carry over into the next list.
        titles[l]->Assign(list);
    }
}

}  // namespace art
