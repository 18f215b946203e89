/*
 * Encodes queued RGBA pictures into a video file on a worker thread. Push moves a picture into a
 * bounded queue; the worker takes it out, opens the output for the first one, then scales,
 * converts, encodes and writes. The mutex guards the queue, the finishing flag and the failure
 * text, while the output belongs to the worker alone. The first failure ends the worker and makes
 * later pushes fail. Finish lets the worker empty the queue, joins it and gives the result.
 */
#include "platform/services/FfmpegVideoEncoder.hpp"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace dashra {

namespace {

struct Format {
  const char* encoder;
  const char* container;
  const char* extension;
};
// In order of preference: H.264 plays everywhere; the WebM pair needs no patent-encumbered codec.
constexpr Format kFormats[] = {
    {"libx264", "mp4", ".mp4"},
    {"libvpx-vp9", "webm", ".webm"},
    {"libvpx", "webm", ".webm"},
};

// Points into the constant table, so the result stays valid; null when no listed encoder is
// present. FileExtension and Open both ask here, so the name and the content of the file agree.
const Format* PickFormat() {
  for (const Format& f : kFormats)
    if (avcodec_find_encoder_by_name(f.encoder)) return &f;
  return nullptr;
}

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The largest even size of the same proportions within the limit, never larger than the source.
void FitSize(int width, int height, int maxWidth, int maxHeight, int& outWidth, int& outHeight) {
  // A 1080x2560 source within 540x960 gives the scales 0.5 and 0.375. The smaller wins, making
  // 405x960, and clearing the lowest bit gives 404x960. Even sizes are needed because the chroma
  // planes have half the width and height.
  const double scale = std::min({1.0, double(maxWidth) / width, double(maxHeight) / height});
  outWidth = std::max(2, int(std::floor(width * scale)) & ~1);
  outHeight = std::max(2, int(std::floor(height * scale)) & ~1);
}

}  // namespace

// Worker thread only.
class FfmpegVideoEncoder::Output {
 public:
  // Also cleans up after an Open that stopped halfway, as the members start null and these calls
  // accept null. The file is closed separately because freeing the format context does not close
  // it. No trailer is written here.
  ~Output() {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (format_ && format_->pb) avio_closep(&format_->pb);
    avformat_free_context(format_);
  }

  bool Open(const std::string& path, int sourceWidth, int sourceHeight, const Options& options,
            std::string& error) {
    const Format* chosen = PickFormat();
    if (!chosen) return Failed("this system's libavcodec has no H.264, VP9 or VP8 encoder", error);
    int width = 0, height = 0;
    FitSize(sourceWidth, sourceHeight, options.maxWidth, options.maxHeight, width, height);
    if (int r = avformat_alloc_output_context2(&format_, nullptr, chosen->container, path.c_str()); r < 0)
      return Failed("no " + std::string(chosen->container) + " muxer: " + ErrorText(r), error);
    const AVCodec* encoder = avcodec_find_encoder_by_name(chosen->encoder);
    stream_ = avformat_new_stream(format_, nullptr);
    codec_ = avcodec_alloc_context3(encoder);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!stream_ || !codec_ || !frame_ || !packet_) return Failed("out of memory", error);
    codec_->width = width;
    codec_->height = height;
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so a picture's index is its timestamp: index 45 at 30 frames per second
    // lies at 1.5 seconds.
    codec_->time_base = AVRational{1, options.framesPerSecond};
    codec_->framerate = AVRational{options.framesPerSecond, 1};
    codec_->gop_size = options.framesPerSecond;  // a key frame, and so a fragment, every second
    // Without B-frames, packets come out in display order and the encoder need not hold pictures
    // back for reordering.
    codec_->max_b_frames = 0;
    codec_->thread_count = 2;  // the game keeps the other cores
    // swscale's conversion uses the BT.601 coefficients in the limited range.
    codec_->colorspace = AVCOL_SPC_SMPTE170M;
    codec_->color_range = AVCOL_RANGE_MPEG;
    // Such containers keep the codec's headers in their own header. The flag has to be set before
    // the codec is opened, which is when those headers are made.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* codecOptions = nullptr;
    // x264 works to a constant quality, so its bit rate follows the content; the VP encoders get a
    // target of 2 Mbit/s. Both are set for speed over compression.
    if (std::string(chosen->encoder) == "libx264") {
      av_dict_set(&codecOptions, "preset", "ultrafast", 0);
      av_dict_set(&codecOptions, "tune", "zerolatency", 0);
      av_dict_set(&codecOptions, "crf", "26", 0);
    } else {
      codec_->bit_rate = 2'000'000;
      av_dict_set(&codecOptions, "deadline", "realtime", 0);
      av_dict_set(&codecOptions, "cpu-used", "8", 0);
    }
    int r = avcodec_open2(codec_, encoder, &codecOptions);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not the call succeeded.
    av_dict_free(&codecOptions);
    if (r < 0)
      return Failed(std::string("cannot start the ") + chosen->encoder + " encoder: " + ErrorText(r), error);
    if ((r = avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0)
      return Failed(ErrorText(r), error);
    // Only a proposal: writing the header may change it, which is why Drain rescales every packet.
    stream_->time_base = codec_->time_base;
    frame_->format = codec_->pix_fmt;
    frame_->width = width;
    frame_->height = height;
    if ((r = av_frame_get_buffer(frame_, 0)) < 0) return Failed(ErrorText(r), error);
    if ((r = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
      return Failed("cannot create " + path + ": " + ErrorText(r), error);
    AVDictionary* muxOptions = nullptr;
    if (std::string(chosen->container) == "mp4")
      av_dict_set(&muxOptions, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    r = avformat_write_header(format_, &muxOptions);
    av_dict_free(&muxOptions);
    if (r < 0) return WriteFailed(r, path, error);
    path_ = path;
    return true;
  }

  bool Encode(const Texture& picture, long long index, std::string& error) {
    // The scaler is reused while the picture size stays the same and rebuilt when it changes. The
    // output size is fixed, so a picture of other proportions is stretched to it.
    scaler_ =
        sws_getCachedContext(scaler_, picture.width, picture.height, AV_PIX_FMT_RGBA, codec_->width,
                             codec_->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_)
      return Failed(
          "cannot scale a " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + " frame",
          error);
    // The encoder may still refer to the previous picture's buffer; this provides another one in
    // that case, so the pixels below do not overwrite it.
    if (int r = av_frame_make_writable(frame_); r < 0) return Failed(ErrorText(r), error);
    // sws_scale reads four planes and four strides whatever the format: packed RGBA has one.
    const std::uint8_t* source[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
    const int stride[4] = {picture.width * 4, 0, 0, 0};
    sws_scale(scaler_, source, stride, 0, picture.height, frame_->data, frame_->linesize);
    // Taken from the caller, not counted here, so a dropped picture leaves a gap in time instead
    // of making the video run faster.
    frame_->pts = index;
    if (int r = avcodec_send_frame(codec_, frame_); r < 0) return Failed("encoding: " + ErrorText(r), error);
    return Drain(error);
  }

  // The encoder's last frames, the file's end.
  bool Close(std::string& error) {
    // A null picture tells the encoder that the input has ended, and Drain then collects all it
    // still holds.
    if (int r = avcodec_send_frame(codec_, nullptr); r < 0) return Failed("encoding: " + ErrorText(r), error);
    if (!Drain(error)) return false;
    if (int r = av_write_trailer(format_); r < 0) return WriteFailed(r, path_, error);
    // Output is buffered, so a failed write may show only in this field, or when closing flushes
    // the rest.
    if (format_->pb->error < 0) return WriteFailed(format_->pb->error, path_, error);
    if (int r = avio_closep(&format_->pb); r < 0) return WriteFailed(r, path_, error);
    return true;
  }

 private:
  // One picture may yield no packet or several. EAGAIN means the encoder wants more input, and EOF
  // that it is empty after the final flush; both end the loop successfully.
  bool Drain(std::string& error) {
    for (;;) {
      int r = avcodec_receive_packet(codec_, packet_);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return Failed("encoding: " + ErrorText(r), error);
      // From the codec's ticks to the container's: 45 ticks of 1/30 second become 1500 where it
      // counts milliseconds.
      av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // Takes over the packet's data and leaves packet_ blank for the next round.
      r = av_interleaved_write_frame(format_, packet_);
      if (r >= 0 && format_->pb->error < 0) r = format_->pb->error;
      if (r < 0) return WriteFailed(r, path_, error);
    }
  }
  static bool Failed(const std::string& reason, std::string& error) {
    error = reason;
    return false;
  }
  static bool WriteFailed(int code, const std::string& path, std::string& error) {
    return Failed("cannot write " + path + ": " + ErrorText(code), error);
  }

  AVFormatContext* format_ = nullptr;
  AVStream* stream_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::string path_;
};

std::string FfmpegVideoEncoder::FileExtension() {
  const Format* f = PickFormat();
  return f ? f->extension : "";
}

FfmpegVideoEncoder::FfmpegVideoEncoder(std::string path, Options options)
    : path_(std::move(path)), options_(options) {
  // The encoder's chatter (x264's banner) stays out of the game's log; a failure is reported by
  // the recorder in one line of its own.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
  // Started last, when the members that Work uses are initialised.
  worker_ = std::thread([this] { Work(); });
}

// Joins the worker, since destroying a joinable std::thread ends the program. An error is lost
// here, so a caller who wants it calls Finish first.
FfmpegVideoEncoder::~FfmpegVideoEncoder() {
  std::string ignored;
  Finish(ignored);
}

// Does not wait for the encoder: with eight pictures already waiting under the default limit, the
// ninth is dropped. Every refusal is counted, including those after a failure or after Finish.
bool FfmpegVideoEncoder::Push(Texture picture, long long index) {
  {
    std::lock_guard lock(mutex_);
    if (finishing_ || !failure_.empty() || queue_.size() >= options_.queueFrames || !picture.Valid()) {
      ++dropped_;
      return false;
    }
    queue_.push_back({std::move(picture), index});
  }
  wake_.notify_one();
  return true;
}

// Blocks until the worker has ended. Further calls return the stored result.
bool FfmpegVideoEncoder::Finish(std::string& error) {
  if (!finished_) {
    {
      std::lock_guard lock(mutex_);
      finishing_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    finished_ = true;
    // Needs no lock, as the worker, the only thread that writes failure_, has been joined.
    finishError_ = failure_;
  }
  error = finishError_;
  return finishError_.empty();
}

std::string FfmpegVideoEncoder::Failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

// The first reason is kept. Pictures still queued will not be encoded, so they count as dropped
// and their memory is released.
void FfmpegVideoEncoder::Fail(const std::string& reason) {
  std::lock_guard lock(mutex_);
  if (!failure_.empty()) return;
  failure_ = reason;
  dropped_ += static_cast<long long>(queue_.size());
  queue_.clear();
}

void FfmpegVideoEncoder::Work() {
  // Local to the worker, so the file is closed before the join in Finish returns.
  Output output;
  bool open = false;
  for (;;) {
    Queued item;
    {
      std::unique_lock lock(mutex_);
      // The condition is tested before waiting, so a notification sent while the worker was
      // encoding is not missed.
      wake_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
      if (queue_.empty()) break;  // finishing, and everything queued is encoded
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string error;
    // Opened with the first picture, whose size sets the video's; a recording without pictures
    // creates no file.
    if (!open && !(open = output.Open(path_, item.picture.width, item.picture.height, options_, error))) {
      Fail(error);
      break;
    }
    if (!output.Encode(item.picture, item.index, error)) {
      Fail(error);
      break;
    }
    ++written_;
  }
  std::string error;
  // After a failure no trailer is attempted; the destructor of output just closes the file.
  if (open && Failure().empty() && !output.Close(error)) Fail(error);
}

}  // namespace dashra
