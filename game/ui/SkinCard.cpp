/*
 * Draws one skin card and turns its state into what is visible and what a press does. The
 * constructor creates the parts for every state once, and UpdateUi then shows, hides or fades them
 * according to buttonState. SetValues has to supply the controller before presses have an effect.
 * Presses go to ShopUIController, which saves the change, sets the new state and calls UpdateUi.
 * Opacity and scale belong to the pop-in, apart from the state.
 */
#include "game/ui/SkinCard.h"

#include "engine/tween/Tween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"
#include "game/ui/NumberFormatter.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/SkinPreviewPainter.h"

namespace {

const engine::Color EquippedFrame(0.36f, 0.78f, 0.35f);
const engine::Color PlainFrame(0.76f, 0.79f, 0.86f);
const engine::Color Face(1.0f, 1.0f, 1.0f);
const engine::Color Well(0.8f, 0.91f, 0.99f);
const engine::Color PriceOrange(0.98f, 0.58f, 0.2f);

constexpr float ButtonY = -170.0f;
constexpr engine::Vector2 ButtonSize{360.0f, 100.0f};

// Changes the element's own active flag; a null element is ignored.
void Show(engine::UIElement* element, bool visible) {
    if (element) {
        element->SetActive(visible);
    }
}

}  // namespace

SkinCard::SkinCard(engine::UIElement& parent, const SkinCardData& data, engine::Vector2 position)
    : skinType(data.skinType), fallbackLabel(data.name) {
    const std::string skin = SkinTypeName(data.skinType);
    // The root's colour is the frame an equipped card shows; the plain frame covers it otherwise.
    cardButton =
        &IconPainter::Box(parent, "SkinCard_" + skin, position, Size, 44.0f, EquippedFrame);
    cardButton->SetRaycastTarget(true);
    cardButton->AddButton().SetPressedScale(0.97f);
    // GetOpacity and SetOpacity use this group without a check, so it has to be added here.
    cardButton->AddAlphaGroup();
    root = cardButton;
    lockedCardFrameImage =
        &IconPainter::Box(*cardButton, "Frame", {0.0f, 0.0f}, Size, 44.0f, PlainFrame);
    // Taking 20 off each dimension of a centred box leaves a border 10 wide on every side, where
    // the frame colour shows.
    const engine::Vector2 faceSize = Size - engine::Vector2(20.0f, 20.0f);
    engine::Image& face =
        IconPainter::Box(*cardButton, "Face", {0.0f, 0.0f}, faceSize, 36.0f, Face);

    engine::Image& well =
        IconPainter::Box(face, "Picture", {0.0f, 70.0f}, {400.0f, 236.0f}, 28.0f, Well);
    SkinPreviewPainter::Paint(well, "Car", data.skinType, data.trim, {0.0f, 4.0f},
                              {340.0f, 204.0f});
    // The tint is as large as the picture and holds the padlock, so switching this one element
    // shows or hides both.
    lockPanel = &IconPainter::Box(well, "Lock", {0.0f, 0.0f}, {400.0f, 236.0f}, 28.0f,
                                  engine::Color(0.16f, 0.2f, 0.32f, 0.45f));
    IconPainter::Padlock(*lockPanel, "Padlock", {0.0f, 0.0f}, 120.0f);

    fallbackLabelTMP = &IconPainter::Label(face, "Name", data.name, {0.0f, -84.0f}, {420.0f, 64.0f},
                                           46.0f, IconPainter::Ink);

    labelButton = &MenuPainter::Button(face, "SkinButton_" + skin, {0.0f, ButtonY}, ButtonSize,
                                       MenuPainter::Green);
    // Orange lies over the green button at the same size, so fading this image alone turns a buy
    // button into an equip button.
    lockedButtonImage = &IconPainter::Box(*labelButton, "Locked", {0.0f, 0.0f}, ButtonSize,
                                          ButtonSize.y * 0.25f, PriceOrange);
    buttonLabelTMP = &IconPainter::Label(*labelButton, "Label", "Equip", {0.0f, 0.0f}, ButtonSize,
                                         50.0f, engine::Color::White());
    buttonLabelTMP->SetOutline(engine::Color(0.16f, 0.45f, 0.16f), 3.0f);
    buttonPriceTMP = &IconPainter::Label(*labelButton, "Price", "0", {26.0f, 0.0f},
                                         {260.0f, ButtonSize.y}, 52.0f, engine::Color::White());
    buttonPriceTMP->SetOutline(engine::Color(0.6f, 0.3f, 0.05f), 3.0f);
    // The coin is a child of the price text, so it disappears together with the price.
    IconPainter::Coin(*buttonPriceTMP, "Coin", {-118.0f, 0.0f}, 58.0f);

    // Has the same place and size as the button. UpdateUi shows one or the other, never both.
    checkMarkImage = &face.CreateChild("CheckMark");
    checkMarkImage->SetAnchoredPosition({0.0f, ButtonY});
    checkMarkImage->SetSizeDelta(ButtonSize);
    engine::Image& tick =
        IconPainter::Disc(*checkMarkImage, "Tick", {-118.0f, 0.0f}, 76.0f, EquippedFrame);
    IconPainter::Label(tick, "Glyph", "\u2713", {0.0f, 0.0f}, {76.0f, 76.0f}, 54.0f,
                       engine::Color::White());
    IconPainter::Label(*checkMarkImage, "Label", "Equipped", {40.0f, 0.0f}, {260.0f, 90.0f}, 46.0f,
                       engine::Color(0.2f, 0.55f, 0.2f));
}

SkinCard::~SkinCard() = default;

// Stores the values and refreshes the texts only; the caller must still call UpdateUi to make the
// new state visible.
void SkinCard::SetValues(ShopUIController* owner, SkinType skin, SkinButtonState state, int cost) {
    yourGrandfather = owner;
    skinType = skin;
    buttonState = state;
    price = cost;
    SetData();
}

void SkinCard::SetData() {
    fallbackLabelTMP->SetText(fallbackLabel);
    buttonPriceTMP->SetText(NumberFormatter::FormatNumber(static_cast<float>(price)));
}

void SkinCard::UpdateUi() {
    // A fade left running from an earlier unlock would keep lowering the orange image's alpha
    // after the Locked case has set it to 1.
    lockedButtonFade.Kill();
    switch (buttonState) {
        case SkinButtonState::Equipped:
            Show(checkMarkImage, true);
            Show(lockPanel, false);
            // Hiding the plain frame uncovers the root's green, which marks the card as equipped.
            lockedCardFrameImage->SetAlpha(0.0f);
            Show(labelButton, false);
            // A worn skin is owned: when another is worn, its button fades from green, not orange.
            lockedButtonImage->SetAlpha(0.0f);
            break;
        case SkinButtonState::Unlocked: {
            Show(checkMarkImage, false);
            Show(lockPanel, false);
            lockedCardFrameImage->SetAlpha(1.0f);
            Show(labelButton, true);
            engine::Image* image = lockedButtonImage;
            // Starts from the current alpha: after a purchase orange fades from 1 to 0, while a
            // card that was just equipped is already at 0 and shows no change. Real time keeps it
            // independent of game time scaling.
            lockedButtonFade =
                engine::Tween::To<float>(
                    image->Watch(), [image] { return image->alpha(); },
                    [image](const float& a) { image->SetAlpha(a); }, 0.0f, UnlockFadeSeconds)
                    .SetUpdate(engine::TimeKind::Real);
            Show(buttonPriceTMP, false);
            Show(buttonLabelTMP, true);
            break;
        }
        case SkinButtonState::Locked:
            Show(checkMarkImage, false);
            Show(lockPanel, true);
            lockedCardFrameImage->SetAlpha(1.0f);
            Show(labelButton, true);
            lockedButtonImage->SetAlpha(1.0f);
            Show(buttonLabelTMP, false);
            Show(buttonPriceTMP, true);
            break;
    }
}

// Pressing the card body only equips. A locked skin can be bought through the label button alone,
// so a tap on the picture spends no coins.
void SkinCard::OnCardButtonClickListener() {
    if (yourGrandfather && buttonState == SkinButtonState::Unlocked) {
        yourGrandfather->EquipSkin(*this, skinType);
    }
}

void SkinCard::OnLabelButtonClickListener() {
    if (!yourGrandfather) {
        return;
    }
    // One press takes one branch. Buying changes the state to Unlocked, and only the next press
    // equips.
    if (buttonState == SkinButtonState::Unlocked) {
        yourGrandfather->EquipSkin(*this, skinType);
    } else if (buttonState == SkinButtonState::Locked) {
        yourGrandfather->PurchaseSkin(*this, skinType, price);
    }
}

void SkinCard::AddListeners() {
    // Dropping old subscriptions first keeps one per button however often this is called;
    // otherwise a press could be handled twice.
    RemoveListeners();
    cardConnection = cardButton->button()->OnClick.Subscribe(
        root->Watch(), [this] { OnCardButtonClickListener(); });
    labelConnection = labelButton->button()->OnClick.Subscribe(
        root->Watch(), [this] { OnLabelButtonClickListener(); });
}

void SkinCard::RemoveListeners() {
    cardConnection = {};
    labelConnection = {};
}

// Leaves opacity and scale where the animation stopped, so callers set the values they need
// afterwards.
void SkinCard::StopPopIn() {
    popDelay.Kill();
    popFade.Kill();
    popScale.Kill();
}

// Resets opacity only. The scale may stay between 1.5 and 1 until the next PopIn sets it.
void SkinCard::Hide() {
    StopPopIn();
    SetOpacity(0.0f);
}

// Restarts the entrance from transparent and 1.5 times the size. After the delay the card fades in
// over 0.3 seconds and shrinks to normal size over 0.4.
void SkinCard::PopIn(float delay) {
    StopPopIn();
    SetOpacity(0.0f);
    root->SetLocalScale(
        {ShopUIController::PopInStartScale, ShopUIController::PopInStartScale, 1.0f});
    engine::UIElement* card = root;
    // Captures by value because it may run after PopIn has returned. The sound is inside it, so
    // each card is heard as it appears, and a pop-in stopped during its delay makes no sound.
    auto grow = [this, card] {
        if (AudioManager::Exists()) {
            AudioManager::Instance()->PlaySound(SoundEffect::UiItemPopIn);
        }
        popFade =
            engine::Tween::To<float>(
                card->Watch(), [this] { return GetOpacity(); },
                [this](const float& a) { SetOpacity(a); }, 1.0f, ShopUIController::PopInFadeSeconds)
                .SetEase(engine::Ease::OutExpo)
                .SetUpdate(engine::TimeKind::Real);
        popScale = engine::Tween::To<float>(
                       card->Watch(), [card] { return card->localScale().x; },
                       [card](const float& v) {
                           card->SetLocalScale({v, v, 1.0f});
                       },
                       1.0f, ShopUIController::PopInScaleSeconds)
                       .SetEase(engine::Ease::OutQuad)
                       .SetUpdate(engine::TimeKind::Real);
    };
    // The first card of a panel has delay 0 and starts within this call, with no timer.
    if (delay <= 0.0f) {
        grow();
        return;
    }
    popDelay = engine::Tween::DelayedCall(card->Watch(), delay, grow, engine::TimeKind::Real);
}

// Subscriptions and pop-in tweens go before root because their callbacks capture this card, which
// the controller frees soon after in cards.clear(). The card must not be used afterwards, as its
// element pointers are not reset.
void SkinCard::Destroy() {
    RemoveListeners();
    StopPopIn();
    lockedButtonFade.Kill();
    root->Destroy();
}

// Returns the formatted text on display, not the number held in price.
std::string SkinCard::GetPriceText() const {
    return buttonPriceTMP->text();
}

float SkinCard::GetOpacity() const {
    return root->alphaGroup()->alpha();
}

void SkinCard::SetOpacity(float alpha) {
    root->alphaGroup()->SetAlpha(alpha);
}

bool SkinCard::IsCheckMarkShown() const {
    return checkMarkImage->activeSelf();
}

bool SkinCard::IsLockShown() const {
    return lockPanel->activeSelf();
}

bool SkinCard::IsButtonShown() const {
    return labelButton->activeSelf();
}

// Reports the price's own flag. The Equipped case hides the whole button without changing this
// flag, so check IsButtonShown as well.
bool SkinCard::IsPriceShown() const {
    return buttonPriceTMP->activeSelf();
}

// Lies between 1 and 0 while the unlock fade runs.
float SkinCard::GetLockedButtonAlpha() const {
    return lockedButtonImage->alpha();
}

// Jumps without a fade: UpdateUi sets 0 for an equipped card and 1 for the other two states.
float SkinCard::GetLockedFrameAlpha() const {
    return lockedCardFrameImage->alpha();
}
