#pragma once
// The game's side of the gameplay video recorder: the menu's record button (start, pause, resume)
// with its icon, the SHARE VIDEO buttons of the menu, the pause box and the continue box, and
// what the run does to a recording. The recorder buttons play no sound.
//
// - The pause box (and the resume countdown after it) pauses a recording, and the end of the
//   countdown resumes it, so the frozen game under the box is not filmed. Home from the box goes
//   back to the menu, which stops it.
// - The crash's continue offer, the end of a race and every return to the menu stop it
//   (ButtonStopRecord).
// - Sharing finishes a recording in progress and opens the folder that holds the video through
//   the Browser (a local folder named from the root, handed to the helper as its one argument,
//   no shell); where it cannot, the log line names the file. Each video is shared once.
//
// Every frame the buttons show what they can do: the record button is disabled while the
// videoRecording setting is off, a share button while there is nothing to share; the icon shows
// what a press does and the state (stopped: the record dot in colorRecordStop; recording: the pause
// sign in colorRecordStart; paused: the record dot in colorRecordStart), also after a recording
// stopped by itself (a full disk).

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Button;
class Image;
class Node;

class VideoRecordControls : public ComponentOf<VideoRecordControls> {
 public:
  Button* recordButton = nullptr;
  Image* imgRecordIcon = nullptr;
  Color colorRecordStop{1, 0.29f, 0.36f, 1}, colorRecordStart{0.85f, 0.05f, 0.17f, 1};
  std::vector<Button*> shareButtons;
  Node *pauseBox = nullptr, *countdownBox = nullptr;

  void ButtonRecord();
  void ButtonStopRecord();
  void ButtonUploadVideo(Button* myButton);
  // The share buttons enabled exactly while there is a video to share.
  void SetStatusButShareVideo();

  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void FollowPause();
  void ShowStatus();

  bool pausedForBox_ = false;  // the pause box paused the recording, and its end resumes it
};

}  // namespace dashra
