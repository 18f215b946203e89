/*
 * Demuxes a video with libavformat, sends the packets of its best video stream to a libavcodec
 * decoder, and counts the frames that come out. Opening runs as one if/else chain, so the first
 * step to fail records its reason in probe.error and control drops to the shared clean-up. A
 * failure while decoding leaves the count reached so far in the result.
 */
#include "support/VideoProbe.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace dashra::testing {

namespace {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Scales to the frame's own size, so only the pixel format changes; the picture stays empty when
// no scaler can be made.
Texture ToRgba(const AVFrame* frame) {
  Texture t;
  SwsContext* scaler =
      sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return t;
  t.width = frame->width;
  t.height = frame->height;
  t.rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
  // sws_scale reads four planes and four strides whatever the format: packed RGBA has one.
  std::uint8_t* out[4] = {t.rgba.data(), nullptr, nullptr, nullptr};
  // Rows are packed without padding: a frame 540 wide has a stride of 2160 bytes.
  const int stride[4] = {t.width * 4, 0, 0, 0};
  sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, out, stride);
  sws_freeContext(scaler);
  return t;
}

}  // namespace

VideoProbe ProbeVideo(const std::string& path, long long keepFrame) {
  VideoProbe probe;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // One packet may yield no frame or several, so this drains until the decoder wants more input
  // (EAGAIN) or is flushed (EOF).
  auto decodeReady = [&]() -> bool {
    for (;;) {
      int r = avcodec_receive_frame(codec, frame);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) {
        probe.error = "decoding: " + ErrorText(r);
        return false;
      }
      // Compared before the count rises, so numbering starts at 0 and the default of -1 keeps
      // nothing.
      if (probe.frames == keepFrame) probe.kept = ToRgba(frame);
      ++probe.frames;
    }
  };
  int stream = -1;
  if (int r = avformat_open_input(&format, path.c_str(), nullptr, nullptr); r < 0) {
    probe.error = "cannot open " + path + ": " + ErrorText(r);
  } else if ((r = avformat_find_stream_info(format, nullptr)) < 0) {
    probe.error = "no stream information: " + ErrorText(r);
  } else if ((stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) < 0) {
    probe.error = "no video stream";
  } else {
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    codec = avcodec_alloc_context3(decoder);
    if (!decoder || avcodec_parameters_to_context(codec, parameters) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
      probe.error = "no decoder";
    } else {
      probe.codec = decoder->name;
      probe.width = parameters->width;
      probe.height = parameters->height;
      probe.framesPerSecond = av_q2d(format->streams[stream]->r_frame_rate);
      while ((r = av_read_frame(format, packet)) >= 0 && probe.error.empty()) {
        if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) decodeReady();
        av_packet_unref(packet);
      }
      if (probe.error.empty() && r != AVERROR_EOF) probe.error = "reading: " + ErrorText(r);
      // A null packet starts draining; without it, frames the decoder still holds back would go
      // uncounted.
      if (probe.error.empty() && avcodec_send_packet(codec, nullptr) >= 0) decodeReady();
    }
  }
  // These calls accept pointers that are still null, so they suit every path above.
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  return probe;
}

}  // namespace dashra::testing
