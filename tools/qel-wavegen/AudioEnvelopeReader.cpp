/*
 * Opens a media file with FFmpeg, picks an audio stream and sends its packets through a decoder
 * and then a resampler that yields mono float samples. Those samples go straight into an
 * accumulator that keeps one peak per frame, so the decoded sound is never held whole. Packet,
 * frame and mixing buffer are reused throughout the loop. Each FFmpeg object belongs to a
 * unique_ptr, so an early return releases whatever was created before it.
 */
#include "AudioEnvelopeReader.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's freeing functions take the address of a pointer and set it to null. In these deleters
// the by-value parameter supplies that address.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// Accumulates mono samples into frames of a fixed number of samples.
class FramePeaks {
public:
    explicit FramePeaks(double samplesPerFrame) : m_samplesPerFrame(samplesPerFrame) {}

    void add(const float* samples, int count) {
        for (int i = 0; i < count; ++i) {
            m_peak = std::max(m_peak, std::fabs(samples[i]));
            ++m_sampleIndex;
            if (m_sampleIndex >= m_nextFrameStart)
                closeFrame();
        }
    }

    // Closes the last frame only if samples arrived since the previous boundary, so a sound ending
    // exactly on a boundary gets no extra point, and no samples at all give an empty list. The
    // values are moved out, so this is the last call on the object.
    std::vector<double> finish() {
        if (m_sampleIndex > m_frameStart)
            closeFrame();
        return std::move(m_values);
    }

private:
    void closeFrame() {
        // Samples beyond full scale count as 1.0; the result is a percentage rounded to two
        // decimals, so a peak of 0.12344 becomes 12.34.
        m_values.push_back(std::round(std::min(m_peak, 1.0f) * 10000.0) / 100.0);
        m_peak = 0;
        m_frameStart = m_sampleIndex;
        // Each boundary is computed from the frame count, not by adding a rounded length, so
        // rounding errors do not pile up. With 1837.5 samples per frame (44100 Hz at 24 frames per
        // second) the boundaries fall at 1838, 3675 and 5513.
        m_nextFrameStart = static_cast<long long>(std::llround((m_values.size() + 1) * m_samplesPerFrame));
    }

    double m_samplesPerFrame;
    float m_peak = 0;
    long long m_sampleIndex = 0;
    long long m_frameStart = 0;
    // Members are initialised in the order of their declaration, so this must stay below
    // m_samplesPerFrame.
    long long m_nextFrameStart = static_cast<long long>(std::llround(m_samplesPerFrame));
    std::vector<double> m_values;
};

} // namespace

std::optional<std::vector<double>> AudioEnvelopeReader::read(const std::string& mediaPath,
                                                             int framesPerSecond) {
    m_error.clear();
    AVFormatContext* rawFormat = nullptr;
    if (int code = avformat_open_input(&rawFormat, mediaPath.c_str(), nullptr, nullptr); code < 0) {
        m_error = "cannot open " + mediaPath + ": " + avErrorText(code);
        return std::nullopt;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        m_error = "cannot read streams of " + mediaPath + ": " + avErrorText(code);
        return std::nullopt;
    }
    const AVCodec* codec = nullptr;
    // With no wanted or related stream given (-1, -1), FFmpeg chooses the audio stream it ranks
    // best and supplies the decoder for it.
    int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec) {
        m_error = "no audio stream in " + mediaPath;
        return std::nullopt;
    }
    // Only the sound is measured: the demuxer may skip every other stream's packets.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != streamIndex)
            format->streams[i]->discard = AVDISCARD_ALL;

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar);
    if (int code = avcodec_open2(decoder.get(), codec, nullptr); code < 0) {
        m_error = "cannot decode the audio of " + mediaPath + ": " + avErrorText(code);
        return std::nullopt;
    }
    const int rate = decoder->sample_rate;
    if (rate <= 0) {
        m_error = "audio of " + mediaPath + " has no sample rate";
        return std::nullopt;
    }

    SwrContext* rawResampler = nullptr;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // Input and output rates are equal, so only channel layout and sample format change. The frame
    // boundaries, counted in source samples, rely on that.
    swr_alloc_set_opts2(&rawResampler, &mono, AV_SAMPLE_FMT_FLT, rate, &decoder->ch_layout,
                        decoder->sample_fmt, rate, 0, nullptr);
    std::unique_ptr<SwrContext, ResamplerFreer> resampler(rawResampler);
    if (!resampler || swr_init(resampler.get()) < 0) {
        m_error = "cannot mix down the audio of " + mediaPath;
        return std::nullopt;
    }

    // The division is done in double to keep a fractional frame length; framesPerSecond must be
    // above zero.
    FramePeaks peaks(static_cast<double>(rate) / framesPerSecond);
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::vector<float> mixed;

    // Takes out every frame the decoder has ready. A negative result ends the loop, whether the
    // decoder wants more input or has reached its end.
    auto drainDecoder = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            mixed.resize(static_cast<size_t>(frame->nb_samples) + 256);
            auto* out = reinterpret_cast<uint8_t*>(mixed.data());
            int count = swr_convert(resampler.get(), &out, static_cast<int>(mixed.size()),
                                    const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            if (count > 0)
                peaks.add(mixed.data(), count);
            av_frame_unref(frame.get());
        }
    };

    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // Draining after each accepted packet makes room in the decoder for the next one.
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            drainDecoder();
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input is over; without it, frames it still holds
    // back would be missing from the end.
    avcodec_send_packet(decoder.get(), nullptr);
    drainDecoder();
    return peaks.finish();
}
