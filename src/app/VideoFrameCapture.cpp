/*
 * Updates the recorder first, then reads the picture back only when a frame is due, sparing the
 * other frames the copy.
 */
#include "app/VideoFrameCapture.hpp"

#include "platform/engine/Time.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/services/VideoRecorder.hpp"

namespace dashra {

void CaptureVideoFrame(VideoRecorder& recorder, const Renderer& renderer) {
  recorder.Update();
  if (recorder.FrameDue(Time::unscaledDeltaTime)) recorder.PushFrame(renderer.Capture());
}

}  // namespace dashra
