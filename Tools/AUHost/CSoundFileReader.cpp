#include "Tools/AUHost/CSoundFileReader.h"

#include <sndfile.h>
#include <sys/stat.h>

#include <algorithm>

namespace AUHost
{

CSoundFileReader::~CSoundFileReader()
{
    Close();
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    Close();
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
    {
        error = "no such input file: " + path;
        return false;
    }
    if (S_ISDIR(info.st_mode))
    {
        error = "cannot read " + path + ": it is a folder";
        return false;
    }
    SF_INFO format = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &format);
    if (!file)
    {
        error = "cannot read " + path + ": unsupported audio format (" + sf_strerror(nullptr) + ")";
        return false;
    }
    if (format.channels < 1 || format.samplerate < 1)
    {
        sf_close(file);
        error = "cannot read " + path + ": unsupported audio format (no channels or no sample rate)";
        return false;
    }
    m_file = file;
    m_path = path;
    m_channels = format.channels;
    m_sampleRate = format.samplerate;
    m_frames = format.frames;
    m_format = format.format;
    return true;
}

void CSoundFileReader::Close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_path.clear();
    m_channels = 0;
    m_sampleRate = 0.0;
    m_frames = 0;
    m_format = 0;
    m_maxFrames = 0;
    m_interleaved.clear();
}

bool CSoundFileReader::Prepare(int maxFrames, std::string& error)
{
    if (!m_file || maxFrames < 1)
    {
        error = "the input file is not open";
        return false;
    }
    m_maxFrames = maxFrames;
    m_interleaved.assign(static_cast<size_t>(maxFrames) * static_cast<size_t>(m_channels), 0.0f);
    sf_seek(m_file, 0, SEEK_SET);
    return true;
}

bool CSoundFileReader::Read(float* const* channels, int frames, std::string& error)
{
    if (!m_file || frames < 0 || frames > m_maxFrames)
    {
        error = "read of " + std::to_string(frames) + " frames from " + m_path;
        return false;
    }
    const sf_count_t read = frames > 0 ? sf_readf_float(m_file, m_interleaved.data(), frames) : 0;
    if (read < frames && sf_error(m_file) != SF_ERR_NO_ERROR)
    {
        error = "cannot read " + m_path + ": " + sf_strerror(m_file);
        return false;
    }
    const int got = static_cast<int>(std::max<sf_count_t>(read, 0));
    for (int c = 0; c < m_channels; ++c)
    {
        float* out = channels[c];
        const float* in = m_interleaved.data() + c;
        for (int i = 0; i < got; ++i)
            out[i] = in[static_cast<size_t>(i) * static_cast<size_t>(m_channels)];
        std::fill(out + got, out + frames, 0.0f);
    }
    return true;
}

} // namespace AUHost
