/*
 * Drives offline rendering: Prepare sizes the block buffers, prepares source and sink and installs
 * InputCallback on the unit, after which Run loops until the source's frames plus the tail are
 * rendered. Each pass applies the events due at the current position, cuts the block at the next
 * event and at every running ramp's end, schedules the ramps, reads the source, renders into the
 * output list and writes the returned buffers to the sink. InputCallback feeds the unit from the
 * input buffers filled for that block, so m_sliceFrames must be set before each render.
 */
#include "Tools/AUHost/CRenderer.h"

#include "Tools/AUHost/CHostedUnit.h"
#include "Tools/AUHost/CSignalCleanup.h"
#include "Tools/AUHost/IAudioSink.h"
#include "Tools/AUHost/IAudioSource.h"
#include "Tools/AUHost/StatusText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace AUHost {

namespace {

// M:SS (H:MM:SS from an hour on).
std::string Clock(double seconds)
{
    // Rounds to the nearest second after clamping negatives to zero: 59.6 gives "1:00", 3725.4
    // gives "1:02:05".
    const long long whole = static_cast<long long>(std::max(seconds, 0.0) + 0.5);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// "\rauhost: rendering 42%, 0:03 elapsed, 35.1x real time, 0:04 left", padded so that a
// shorter line covers a longer one before it.
std::string ProgressLine(int64_t position, int64_t total, double sampleRate, double elapsed)
{
    // Integer percent; total is never zero here, since a line is drawn only after a block was
    // rendered.
    const int percent = static_cast<int>(position * 100 / total);
    const double rendered = static_cast<double>(position) / sampleRate;
    std::string line = "\rauhost: rendering " + std::to_string(percent) + "%, " + Clock(elapsed) + " elapsed";
    if (elapsed > 0.0 && position > 0)
    {
        char speed[32];
        std::snprintf(speed, sizeof speed, ", %.1fx real time", rendered / elapsed);
        line += speed;
        // The time left assumes the speed so far holds: 3 seconds at 420000 of 1000000 frames
        // gives 3 * 580000 / 420000, about 4.1, shown as "0:04".
        line += ", " + Clock(elapsed * static_cast<double>(total - position) / static_cast<double>(position)) + " left";
    }
    // The leading carriage return redraws over the last line; padding to 72 characters blanks what
    // a longer earlier line left.
    line.resize(std::max<size_t>(line.size(), 72), ' ');
    return line;
}

// Ends a progress line left open when a render stops early, so that the message that
// follows starts on a line of its own.
class CProgressLineCloser
{
public:
    explicit CProgressLineCloser(std::ostream* progress) : m_progress(progress) {}
    // Runs on every return path of Run, including failures, and clears the state it reported to
    // CSignalCleanup.
    ~CProgressLineCloser()
    {
        if (m_progress && m_open)
            *m_progress << '\n' << std::flush;
        CSignalCleanup::SetProgressLineOpen(false);
    }
    CProgressLineCloser(const CProgressLineCloser&) = delete;
    CProgressLineCloser& operator=(const CProgressLineCloser&) = delete;
    void Opened()
    {
        m_open = true;
        CSignalCleanup::SetProgressLineOpen(true);
    }

private:
    std::ostream* m_progress;
    bool m_open = false;
};

} // namespace

// The output list is allocated with calloc, so it is released with free.
void CRenderer::FreeDeleter::operator()(void* memory) const
{
    std::free(memory);
}

CRenderer::CRenderer(CHostedUnit& unit, IAudioSource& source, IAudioSink* sink, int inputChannels, int outputChannels,
                     int blockSize)
    : m_unit(unit),
      m_source(source),
      m_sink(sink),
      m_inputChannels(inputChannels),
      m_outputChannels(outputChannels),
      m_blockSize(blockSize)
{
}

CRenderer::~CRenderer() = default;

bool CRenderer::Prepare(std::string& error)
{
    if (m_blockSize < 1 || m_inputChannels < 0 || m_outputChannels < 1)
    {
        error = "bad render set-up: block size " + std::to_string(m_blockSize) + ", " +
                std::to_string(m_inputChannels) + " inputs, " + std::to_string(m_outputChannels) + " outputs";
        return false;
    }
    const size_t frames = static_cast<size_t>(m_blockSize);
    // The source may have more channels than the unit takes: they are read and dropped.
    const int sourceChannels = std::max(m_source.GetChannelCount(), m_inputChannels);
    m_input.assign(static_cast<size_t>(sourceChannels), std::vector<float>(frames, 0.0f));
    m_inputPointers.clear();
    for (std::vector<float>& channel : m_input)
        m_inputPointers.push_back(channel.data());
    m_output.assign(static_cast<size_t>(m_outputChannels), std::vector<float>(frames, 0.0f));
    m_outputPointers.assign(static_cast<size_t>(m_outputChannels), nullptr);
    // AudioBufferList declares its mBuffers array with one element, so room for the full channel
    // count is computed; two outputs give the header plus two AudioBuffers, all zeroed by calloc.
    const size_t listBytes =
        offsetof(AudioBufferList, mBuffers) + static_cast<size_t>(m_outputChannels) * sizeof(AudioBuffer);
    m_outputList.reset(static_cast<AudioBufferList*>(std::calloc(1, listBytes)));
    if (!m_outputList)
    {
        error = "out of memory";
        return false;
    }
    if (!m_source.Prepare(m_blockSize, error))
        return false;
    if (m_sink && !m_sink->Prepare(m_blockSize, error))
        return false;
    // The callback comes last, once every buffer it reads exists.
    return m_unit.SetRenderCallback(&CRenderer::InputCallback, this, error);
}

bool CRenderer::Apply(const SRenderEvent& event, std::string& error)
{
    if (event.kind == SRenderEvent::kRamp)
    {
        // A ramp ending at or before its start sets the end value at once instead of being
        // scheduled.
        if (event.endPosition <= event.position)
            return m_unit.SetParameter(event.parameter, event.endValue, error);
        m_ramps.push_back(event);
        return true;
    }
    if (event.kind == SRenderEvent::kParameter)
        return m_unit.SetParameter(event.parameter, event.value, error);
    // Any other kind is a MIDI control change.
    return m_unit.SendControlChange(event.channel, event.controller, event.controllerValue, error);
}

bool CRenderer::ScheduleRamps(int64_t frames, std::string& error)
{
    for (const SRenderEvent& ramp : m_ramps)
    {
        // Only ramps that began at or before this block and reach its end are scheduled; a ramp
        // begun earlier gets a negative start offset.
        if (ramp.position > m_position || ramp.endPosition < m_position + frames)
            continue;
        if (!m_unit.ScheduleRamp(ramp.parameter, static_cast<SInt32>(ramp.position - m_position),
                                 static_cast<UInt32>(ramp.endPosition - ramp.position), ramp.value, ramp.endValue,
                                 error))
            return false;
    }
    return true;
}

bool CRenderer::Run(const std::vector<SRenderEvent>& events, int64_t tailFrames, std::ostream* progress,
                    std::string& error)
{
    m_position = 0;
    m_ramps.clear();
    const int64_t total = m_source.GetFrameCount() + std::max<int64_t>(tailFrames, 0);
    std::vector<SRenderEvent> ordered(events);
    // Stable, so events at equal positions keep the order given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SRenderEvent& a, const SRenderEvent& b) { return a.position < b.position; });
    for (const SRenderEvent& event : ordered)
    {
        if (event.position < 0 || event.position > total ||
            (event.kind == SRenderEvent::kRamp &&
             (event.endPosition > total || event.endPosition - event.position > INT32_MAX)))
        {
            const int64_t last = event.kind == SRenderEvent::kRamp ? event.endPosition : event.position;
            error = "the change at sample " + std::to_string(last) + " lies beyond the end of the render (" +
                    std::to_string(total) + " frames)";
            return false;
        }
    }
    if (!m_outputList)
    {
        error = "the renderer is not prepared";
        return false;
    }

    const bool showProgress =
        progress && static_cast<double>(total) >= kProgressMinimumSeconds * m_source.GetSampleRate();
    const auto started = std::chrono::steady_clock::now();
    // Set a second in the past so the first block already draws a line.
    auto shownAt = started - std::chrono::seconds(1);
    CProgressLineCloser closer(showProgress ? progress : nullptr);
    size_t next = 0;
    while (m_position < total)
    {
        // Events due at or before the position are applied before the block that starts there.
        for (; next < ordered.size() && ordered[next].position <= m_position; ++next)
        {
            if (!Apply(ordered[next], error))
            {
                error = "at sample " + std::to_string(m_position) + ": " + error;
                return false;
            }
        }
        int64_t frames = std::min<int64_t>(m_blockSize, total - m_position);
        if (next < ordered.size())
            frames = std::min<int64_t>(frames, ordered[next].position - m_position);
        for (const SRenderEvent& ramp : m_ramps)
            frames = std::min<int64_t>(frames, ramp.endPosition - m_position);
        // Read by InputCallback, which refuses pulls larger than this slice.
        m_sliceFrames = static_cast<UInt32>(frames);
        if (!ScheduleRamps(frames, error))
            return false;
        if (!m_source.Read(m_inputPointers.data(), static_cast<int>(frames), error))
            return false;
        if (m_source.GetChannelCount() == 1)
        {
            // A mono source is copied into every further input channel of the unit.
            for (int c = 1; c < m_inputChannels; ++c)
                std::copy_n(m_input[0].data(), frames, m_input[static_cast<size_t>(c)].data());
        }

        AudioBufferList& list = *m_outputList;
        list.mNumberBuffers = static_cast<UInt32>(m_outputChannels);
        for (int c = 0; c < m_outputChannels; ++c)
        {
            list.mBuffers[c].mNumberChannels = 1;
            // Sizes are reset each block because the slice length changes and the unit may alter
            // the buffers.
            list.mBuffers[c].mDataByteSize = m_sliceFrames * static_cast<UInt32>(sizeof(float));
            list.mBuffers[c].mData = m_output[static_cast<size_t>(c)].data();
        }
        const OSStatus status = m_unit.Render(static_cast<Float64>(m_position), m_sliceFrames, list);
        if (status != noErr)
        {
            error = DescribeFailure("rendering at sample " + std::to_string(m_position), status);
            return false;
        }
        // The unit may hand back buffers of its own.
        for (int c = 0; c < m_outputChannels; ++c)
            m_outputPointers[static_cast<size_t>(c)] = static_cast<const float*>(list.mBuffers[c].mData);
        if (m_sink && !m_sink->Write(m_outputPointers.data(), static_cast<int>(frames), error))
            return false;
        m_position += frames;
        // Ramps that end at or before the new position are dropped so they are not scheduled
        // again.
        m_ramps.erase(std::remove_if(m_ramps.begin(), m_ramps.end(),
                                     [this](const SRenderEvent& ramp) { return ramp.endPosition <= m_position; }),
                      m_ramps.end());

        if (showProgress)
        {
            // At most ten redraws a second, and always the last one.
            const auto now = std::chrono::steady_clock::now();
            if (now - shownAt >= std::chrono::milliseconds(100) || m_position == total)
            {
                shownAt = now;
                const double elapsed = std::chrono::duration<double>(now - started).count();
                *progress << ProgressLine(m_position, total, m_source.GetSampleRate(), elapsed) << std::flush;
                closer.Opened();
            }
        }
    }
    // Events at exactly the rendered length are applied after the last block.
    for (; next < ordered.size(); ++next)
    {
        if (!Apply(ordered[next], error))
        {
            error = "at sample " + std::to_string(m_position) + ": " + error;
            return false;
        }
    }
    // Without a sink, success needs no finishing step.
    return !m_sink || m_sink->Finish(error);
}

OSStatus CRenderer::InputCallback(void* refCon, AudioUnitRenderActionFlags* /*flags*/,
                                  const AudioTimeStamp* /*timeStamp*/, UInt32 /*bus*/, UInt32 frames,
                                  AudioBufferList* ioData)
{
    CRenderer* self = static_cast<CRenderer*>(refCon);
    if (!self || !ioData || frames > self->m_sliceFrames)
        return kAudio_ParamError;
    const UInt32 bytes = frames * static_cast<UInt32>(sizeof(float));
    for (UInt32 i = 0; i < ioData->mNumberBuffers; ++i)
    {
        AudioBuffer& buffer = ioData->mBuffers[i];
        const bool fromSource = i < static_cast<UInt32>(self->m_inputChannels);
        // A buffer without data asks the host for its own memory: source channels get their input
        // buffer, any other channel is an error.
        if (!buffer.mData)
        {
            if (!fromSource)
                return kAudio_ParamError;
            buffer.mData = self->m_input[i].data();
            buffer.mDataByteSize = bytes;
            buffer.mNumberChannels = 1;
            continue;
        }
        // Source channels get this block's input; channels beyond the unit's input count are given
        // silence.
        if (buffer.mDataByteSize < bytes)
            return kAudio_ParamError;
        if (fromSource)
            std::memcpy(buffer.mData, self->m_input[i].data(), bytes);
        else
            std::memset(buffer.mData, 0, bytes);
    }
    return noErr;
}

} // namespace AUHost
