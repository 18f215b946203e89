/*
 * Shows the player's settings and changes them. The values live in Modules: opening the box copies
 * them into the labels and the slider, and a toggle writes the new value back, relabels its own
 * line, applies it where something must react at once, and saves. Button handlers first ask
 * whether the box takes answers, so a tap at the wrong moment changes nothing.
 */
#include "screens/MessageSetting.hpp"

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/VideoRecorder.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/MessageListLanguage.hpp"
#include "world/CurvedController.hpp"

namespace dashra {

namespace {
const char* OnOff(int value) {
  // Any value other than 1 reads as off, in step with the toggles, which turn anything but 1 into
  // 1.
  return value == 1 ? "menuOn" : "menuOff";
}
const char* EffectLevel(int value) {
  // The scale runs downwards: 0 is the high level and 2 the low one.
  return value == 2 ? "menuLow" : value == 1 ? "menuMedium" : "menuHigh";
}
const char* Competitor(int value) {
  return value == 1 ? "menuCountry" : "menuFriend";
}
void PlayButtonSound() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}
// Whether the recorder records: the setting as it acts (off where there is no recorder).
int RecorderOn() {
  // Gives 0 or 1 rather than a bool, so the result fits both OnOff and the stored setting.
  return GameServices::videoRecorder && GameServices::videoRecorder->Enabled() ? 1 : 0;
}
}  // namespace

void MessageSetting::RemapReferences(const CloneMap& map) {
  // The list holds the addresses of the members, so the assignment changes the fields themselves.
  // A new Text field has to be added here too, or it is not remapped with the others.
  for (Text** t : {&valueLanguage, &valueVolumeBG, &valueVolumeAT, &valueReducedEffect, &valueSkyEffect,
                   &valueCountryEnemy, &valueCurvedWorld, &textTitle, &textLanguage, &textBGMusic,
                   &textAGMusic, &textLevelEffect, &textSkyEffect, &textSensitivity, &textCompetitor,
                   &textCurvedWorld, &textButtonPrivacyPolicy, &textButtonQuitGame, &valueVideoRecording,
                   &textVideoRecording})
    *t = map.Remap(*t);
  iconFlag = map.Remap(iconFlag);
  sliderSensitivity = map.Remap(sliderSensitivity);
  listLanguages = map.Remap(listLanguages);
  musicHolder = map.Remap(musicHolder);
  curvedWorld = map.Remap(curvedWorld);
}

bool MessageSetting::TakesAnswers() const {
  return MessageBox::TakesAnswers(&GetNode());
}

void MessageSetting::StartShowMessage() {
  const int language = Modules::indexLanguage;
  // The language indexes the table unchecked, so it must lie between 0 and 10. Code "JP" gives the
  // sprite name "flag_JP".
  if (iconFlag) iconFlag->sprite = std::string("flag_") + AllLanguages::listLangShort[language];
  const std::pair<Text*, const char*> captions[] = {
      {textTitle, "menuSetting"},           {textLanguage, "menuLanguage"},
      {textBGMusic, "menuBGMusic"},         {textAGMusic, "menuActionSound"},
      {textLevelEffect, "menuLevelEffect"}, {textSkyEffect, "menuSkyEffect"},
      {textSensitivity, "menuSensitivity"}, {textCompetitor, "menuCompititor"},
      {textCurvedWorld, "menuCurvedWorld"}, {textVideoRecording, "menuVideoRecording"},
      {textButtonPrivacyPolicy, "menuPrivacyPolicy"}, {textButtonQuitGame, "menuQuitGame"}};
  for (auto [label, key] : captions) AllLanguages::Show(label, key);
  // The language code is no text key, so Show cannot set it; text and font language are set by
  // hand.
  if (valueLanguage) {
    valueLanguage->text = AllLanguages::listLangShort[language];
    valueLanguage->fontLanguage = language;
  }
  const std::pair<Text*, const char*> values[] = {{valueVolumeBG, OnOff(Modules::volumeBackground)},
                                                  {valueVolumeAT, OnOff(Modules::volumeAction)},
                                                  {valueReducedEffect, EffectLevel(Modules::reducedEffect)},
                                                  {valueSkyEffect, OnOff(Modules::skyEffect)},
                                                  {valueCountryEnemy, Competitor(Modules::countryEnemy)},
                                                  {valueCurvedWorld, OnOff(Modules::curvedWorld)},
                                                  {valueVideoRecording, OnOff(RecorderOn())}};
  for (auto [label, key] : values) AllLanguages::Show(label, key);
  // Filling the slider must not count as a move by the player, hence no notification. Dividing by
  // 100.0f keeps the fraction: 50 gives 0.5.
  if (sliderSensitivity) sliderSensitivity->SetValueWithoutNotify(Modules::valueSensitivity / 100.0f);
}

void MessageSetting::ButtonLanguageClick() {
  if (!TakesAnswers()) return;
  PlayButtonSound();
  MessageBox::Open(listLanguages);
}

void MessageSetting::ButtonVolumeBGClick() {
  if (!TakesAnswers()) return;
  Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
  AllLanguages::Show(valueVolumeBG, OnOff(Modules::volumeBackground));
  // A new loop takes the new volume and starts the music again from its beginning.
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, musicHolder);
  Modules::SaveSettingValue();
  PlayButtonSound();
}

void MessageSetting::ButtonVolumeATClick() {
  if (!TakesAnswers()) return;
  Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
  AllLanguages::Show(valueVolumeAT, OnOff(Modules::volumeAction));
  Modules::SaveSettingValue();
  PlayButtonSound();  // heard only when the sounds are now on
}

void MessageSetting::ButtonReducedEffects() {
  if (!TakesAnswers()) return;
  // From high the taps run low, medium, high.
  Modules::reducedEffect = Modules::reducedEffect == 2 ? 1 : Modules::reducedEffect == 1 ? 0 : 2;
  AllLanguages::Show(valueReducedEffect, EffectLevel(Modules::reducedEffect));
  Modules::SaveSettingValue();
  PlayButtonSound();
}

void MessageSetting::ButtonCountryEnemy() {
  if (!TakesAnswers()) return;
  // The rivals of a run under way stay; the next run takes them from the new source.
  Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
  AllLanguages::Show(valueCountryEnemy, Competitor(Modules::countryEnemy));
  Modules::SaveSettingValue();
  PlayButtonSound();
}

void MessageSetting::ButtonCurvedWorld() {
  if (!TakesAnswers()) return;
  Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
  AllLanguages::Show(valueCurvedWorld, OnOff(Modules::curvedWorld));
  // ApplySetting takes no argument, so the new value has to be in Modules before this call.
  if (curvedWorld) curvedWorld->ApplySetting();
  Modules::SaveSettingValue();
  PlayButtonSound();
}

void MessageSetting::ButtonVideoRecording() {
  VideoRecorder* recorder = GameServices::videoRecorder;
  if (!TakesAnswers() || !recorder) return;
  recorder->SetEnabled(!recorder->Enabled());
  // The state is read back from the recorder instead of assumed, so the label and the saved value
  // agree with what it reports.
  Modules::videoRecording = RecorderOn();
  AllLanguages::Show(valueVideoRecording, OnOff(Modules::videoRecording));
  Modules::SaveSettingValue();
  PlayButtonSound();
}

void MessageSetting::SliderSensitivity(float value) {
  // Rounding matters because floats fall just short: 0.29f times 100 is about 28.9999992, which a
  // plain cast would cut to 28.
  const int percent = static_cast<int>(RoundToInt(static_cast<double>(value) * 100));
  // A drag sends many values within one percent; 0.501 and 0.504 both give 50, and the second
  // stops here without another save.
  if (percent == Modules::valueSensitivity) return;  // nothing new to store
  Modules::valueSensitivity = percent;
  Modules::UpdateValueSensitivity();
  Modules::SaveSettingValue();
}

}  // namespace dashra
