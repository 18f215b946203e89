/*
 * Passes button presses on to the shared recorder and, late in each frame, matches the recorder to
 * the pause box and the buttons to the recorder. The recorder owns the recording state, which is
 * read afresh each time. The one thing remembered here is pausedForBox_, which tells a pause made
 * for the box from one the player made. Without a recorder the record and share buttons are
 * disabled.
 */
#include "platform/VideoRecordControls.hpp"

#include <filesystem>

#include "core/GameServices.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Node.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/VideoRecorder.hpp"

namespace dashra {

namespace {

bool Shown(const Node* node) {
  return node && node->ActiveInHierarchy();
}

}  // namespace

void VideoRecordControls::ButtonRecord() {
  VideoRecorder* recorder = GameServices::videoRecorder;
  if (!recorder) return;
  switch (recorder->State()) {
    case RecordState::stopped:
      recorder->Record();
      break;
    case RecordState::recording:
      recorder->Pause();
      break;
    case RecordState::paused:
      recorder->Resume();
      break;
  }
  // A press takes the recording over from the box, so the end of the box no longer resumes it.
  pausedForBox_ = false;
}

void VideoRecordControls::ButtonStopRecord() {
  if (VideoRecorder* recorder = GameServices::videoRecorder) recorder->Stop();
  pausedForBox_ = false;
}

void VideoRecordControls::ButtonUploadVideo(Button* myButton) {
  VideoRecorder* recorder = GameServices::videoRecorder;
  const std::string video = recorder ? recorder->Share() : "";
  pausedForBox_ = false;
  // Disabled at once against a second press; the next LateUpdate sets it again from what the
  // recorder can share.
  if (myButton) myButton->interactable = false;
  if (video.empty()) return;
  const std::string folder = std::filesystem::path(video).parent_path().string();
  if (GameServices::browser && GameServices::browser->OpenFolder(folder))
    LogInfo("video", "shared " + video);
  else
    LogInfo("video", "the video is " + video);
}

void VideoRecordControls::SetStatusButShareVideo() {
  const VideoRecorder* recorder = GameServices::videoRecorder;
  const bool canShare = recorder && recorder->CanShare();
  for (Button* button : shareButtons)
    if (button) button->interactable = canShare;
}

void VideoRecordControls::LateUpdate() {
  // Comes first, so the icon and buttons show a pause or resume in the same frame.
  FollowPause();
  ShowStatus();
  SetStatusButShareVideo();
}

void VideoRecordControls::FollowPause() {
  VideoRecorder* recorder = GameServices::videoRecorder;
  if (!recorder) return;
  // The box and the countdown count as one freeze, so passing from one to the other does not
  // resume the recording.
  const bool frozen = Shown(pauseBox) || Shown(countdownBox);
  // Only a running recording is paused and marked. One the player had already paused stays paused
  // when the box closes.
  if (frozen && recorder->State() == RecordState::recording) {
    recorder->Pause();
    pausedForBox_ = true;
  } else if (!frozen && pausedForBox_) {
    pausedForBox_ = false;
    recorder->Resume();  // nothing when the recording was stopped meanwhile
  }
}

void VideoRecordControls::ShowStatus() {
  const VideoRecorder* recorder = GameServices::videoRecorder;
  const RecordState state = recorder ? recorder->State() : RecordState::stopped;
  const bool enabled = recorder && recorder->Enabled();
  if (recordButton) recordButton->interactable = enabled;
  if (!imgRecordIcon) return;
  // The sign of what a press does: record (a dot) or pause.
  imgRecordIcon->sprite = state == RecordState::recording ? "pause" : "circle";
  // The colour is set anew each frame, so the fade below does not build up: an alpha of 1 becomes
  // 0.4 and stays there.
  imgRecordIcon->color = state == RecordState::stopped ? colorRecordStop : colorRecordStart;
  // The button's disabled tint does not reach its icon: the icon fades with it.
  if (!enabled) imgRecordIcon->color.a *= 0.4f;
}

void VideoRecordControls::RemapReferences(const CloneMap& map) {
  recordButton = map.Remap(recordButton);
  imgRecordIcon = map.Remap(imgRecordIcon);
  // Taken by reference, so the list itself is rewritten to the copy's buttons.
  for (Button*& button : shareButtons) button = map.Remap(button);
  pauseBox = map.Remap(pauseBox);
  countdownBox = map.Remap(countdownBox);
}

}  // namespace dashra
