#pragma once
// The gameplay recorder's frames: the window's picture, read back from the back buffer right
// after the frame is drawn and before the swap, as often as the recorder wants (its frame rate,
// paced by real frame time, so a paused game is not filmed faster). Also where a failed
// recording is noticed and stopped, once a frame.

namespace dashra {

class Renderer;
class VideoRecorder;

void CaptureVideoFrame(VideoRecorder& recorder, const Renderer& renderer);

}  // namespace dashra
