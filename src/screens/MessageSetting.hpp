#pragma once
// The settings box of the menu: each row shows one of the player's settings and a tap changes it.
// Every change is stored at once (all settings together), so closing the box needs no apply step,
// and it acts at once: the music's volume, the swipe thresholds, the world's bend, the video
// recorder.

#include "platform/engine/Component.hpp"

namespace dashra {

class CurvedController;
class Image;
class Node;
class Slider;
class Text;

class MessageSetting : public ComponentOf<MessageSetting> {
 public:
  // The current value of each row.
  Text *valueLanguage = nullptr, *valueVolumeBG = nullptr, *valueVolumeAT = nullptr,
       *valueReducedEffect = nullptr, *valueSkyEffect = nullptr, *valueCountryEnemy = nullptr,
       *valueCurvedWorld = nullptr, *valueVideoRecording = nullptr;
  Image* iconFlag = nullptr;  // the current language's flag
  Slider* sliderSensitivity = nullptr;
  Node* listLanguages = nullptr;            // the language list box
  Node* musicHolder = nullptr;              // where the background music plays (the page)
  CurvedController* curvedWorld = nullptr;  // the world's bend; off with the setting
  // Row and button captions.
  Text *textTitle = nullptr, *textLanguage = nullptr, *textBGMusic = nullptr, *textAGMusic = nullptr,
       *textLevelEffect = nullptr, *textSkyEffect = nullptr, *textSensitivity = nullptr,
       *textCompetitor = nullptr, *textCurvedWorld = nullptr, *textVideoRecording = nullptr,
       *textButtonPrivacyPolicy = nullptr, *textButtonQuitGame = nullptr;

  // Fills every caption and value from the current language and settings.
  void StartShowMessage();
  void ButtonLanguageClick();
  void ButtonVolumeBGClick();
  void ButtonVolumeATClick();
  void ButtonReducedEffects();
  void ButtonCountryEnemy();
  void ButtonCurvedWorld();
  // Turns the gameplay video recorder on or off (off finishes a recording in progress).
  void ButtonVideoRecording();
  // The slider moved: sensitivity = its value as a whole percent (0..1 -> 0..100).
  void SliderSensitivity(float value);
  void RemapReferences(const CloneMap& map) override;

 private:
  // A tap on a row counts only while the box takes answers (not while it closes).
  bool TakesAnswers() const;
};

}  // namespace dashra
